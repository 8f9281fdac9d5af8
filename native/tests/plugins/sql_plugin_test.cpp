/*
 * Drives the SQL plugin through its commands against real SQLite files in a temporary folder, and
 * checks its answers, its error texts and the files it leaves on disk. Each test starts with a
 * fresh folder, application handle and plugin. A database has to be loaded before statements can
 * reach it, and a close or set_aside ends that until the next load. Calls made through the
 * fixture's helpers wait for their answer and so run one after another, while the interleaving
 * test hands calls to the plugin directly to queue many at once. Some tests also open the files
 * with SQLite itself, to see what was really written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

#include "host/plugins/sql/sql_plugin.h"
#include "plugin_call.h"

namespace tvh::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The part after "sqlite:" is the file name inside the config directory. file() has the same name
// as its default, so the two must change together.
constexpr const char* kDb = "sqlite:school.db";

class SqlPluginTest : public ::testing::Test {
 protected:
  // The config directory does not exist yet at this point. A test that puts a file there before
  // any load has to create the directory itself.
  SqlPluginTest() : app_(dirs_under(tmp_.path())), plugin_(host::make_sql_plugin()) {
    plugin_->init(app_);
  }

  // Hands back the raw result, for tests that expect a failure or want to inspect the error text.
  Result<Json> call(const std::string& command, Json args) {
    return call_plugin(*plugin_, app_, command, std::move(args));
  }
  // For calls that must succeed. A failure is recorded but does not stop the test, which goes on
  // with a null value. The arguments are copied into the call because the failure message prints
  // them afterwards.
  Json ok(const std::string& command, Json args) {
    auto r = call(command, args);
    EXPECT_TRUE(r.ok()) << command << " " << args.dump() << ": " << (r.ok() ? "" : r.error());
    return r.ok() ? r.value() : Json();
  }
  Json load(const std::string& db = kDb) { return ok("load", {{"db", db}}); }
  Json exec(const std::string& query, Json values = Json::array()) {
    return ok("execute", {{"db", kDb}, {"query", query}, {"values", values}});
  }
  Json select(const std::string& query, Json values = Json::array()) {
    return ok("select", {{"db", kDb}, {"query", query}, {"values", values}});
  }
  fs::path file(const std::string& name = "school.db") const {
    return app_.dirs().config_dir / name;
  }

  // The order of these members matters: app_ takes its directories from tmp_, so the folder must
  // exist first. Destruction runs the other way round, so the plugin goes before the application
  // whose pools it was given, and the folder is removed last.
  TempDir tmp_;
  FakeApp app_;
  std::unique_ptr<host::Plugin> plugin_;
};

TEST_F(SqlPluginTest, LoadCreatesTheFileInWriteAheadLogModeWithSecureDelete) {
  EXPECT_EQ(load(), kDb);
  EXPECT_TRUE(fs::exists(file()));
  // The log exists right after the load, before the test has created any table.
  EXPECT_TRUE(fs::exists(file("school.db-wal")));
  EXPECT_EQ(select("PRAGMA journal_mode"), Json::parse(R"([{"journal_mode":"wal"}])"));
  // Read through the plugin's own connection on purpose: secure_delete belongs to a connection, so
  // a second one opened by the test would only show its own setting.
  EXPECT_EQ(select("PRAGMA secure_delete"), Json::parse(R"([{"secure_delete":1}])"));
  // Loading again reuses the open connection.
  EXPECT_EQ(load(), kDb);
}

TEST_F(SqlPluginTest, BindsAndDecodesEveryKindOfValue) {
  load();
  // The column has no declared type, so SQLite converts nothing on insert and typeof(x) shows the
  // type that was actually bound.
  exec("CREATE TABLE v (x)");
  struct Case {
    const char* json;      // bound value, as the page sends it
    const char* stored;    // SQLite's typeof() after binding
    const char* readback;  // the value the page reads back
  };
  // The less obvious rows: 2.0 has no fraction, so it is bound as an integer and reads back as 2.
  // 18446744073709551615 is 2^64 - 1, beyond SQLite's signed 64-bit integers, and becomes a real.
  // Booleans, lists and objects are stored as their JSON text, so true comes back as the string
  // "true", not as a Boolean.
  const Case cases[] = {
      {"null", "null", "null"},
      {"42", "integer", "42"},
      {"-7", "integer", "-7"},
      {"2.0", "integer", "2"},
      {"3.5", "real", "3.5"},
      {"1e300", "real", "1e300"},
      {"18446744073709551615", "real", "1.8446744073709552e19"},
      {R"("text")", "text", R"("text")"},
      {R"("")", "text", R"("")"},
      {"true", "text", R"("true")"},
      {"false", "text", R"("false")"},
      {R"([1,{"a":[true,null]}])", "text", R"("[1,{\"a\":[true,null]}]")"},
      {R"({"k":"v"})", "text", R"("{\"k\":\"v\"}")"},
  };
  for (const auto& c : cases) {
    // Emptying the table keeps the SELECT below to the single row of this case.
    exec("DELETE FROM v");
    exec("INSERT INTO v (x) VALUES (?)", Json::array({Json::parse(c.json)}));
    auto rows = select("SELECT x, typeof(x) AS t FROM v");
    ASSERT_EQ(rows.size(), 1u) << c.json;
    EXPECT_EQ(rows[0]["t"], c.stored) << c.json;
    EXPECT_EQ(rows[0]["x"], Json::parse(c.readback)) << c.json;
  }
  // BLOBs arrive as Base64 text; TEXT that is not UTF-8 arrives with U+FFFD in its place.
  EXPECT_EQ(select("SELECT x'00ff10' AS b, CAST(x'ff61' AS TEXT) AS t"),
            Json::parse(R"([{"b":"AP8Q","t":"\ufffda"}])"));
}

TEST_F(SqlPluginTest, RowsAffectedCountsOnlyThisStatementsChanges) {
  load();
  // execute answers a pair, the rows affected and the last insert rowid, so [0] looks at the count
  // alone.
  EXPECT_EQ(exec("CREATE TABLE students (id TEXT PRIMARY KEY, name TEXT)")[0], 0);
  EXPECT_EQ(exec("INSERT INTO students VALUES (?, ?)", {"s1", "Ama"}), Json::array({1, 1}));
  exec("INSERT INTO students VALUES ('s2', 'Kofi'), ('s3', 'Esi')");
  EXPECT_EQ(exec("UPDATE students SET name = upper(name)")[0], 3);
  // DDL right after an UPDATE: SQLite's own counter still says 3.
  EXPECT_EQ(exec("CREATE INDEX students_name ON students (name)")[0], 0);
  // A SELECT may go through execute. It changes nothing, so it counts 0 even though three rows
  // match.
  EXPECT_EQ(exec("SELECT * FROM students")[0], 0);
  // The id 's1' is taken, so OR IGNORE skips the row and a skipped row is not counted.
  EXPECT_EQ(exec("INSERT OR IGNORE INTO students VALUES ('s1', 'x')")[0], 0);
  EXPECT_EQ(exec("DELETE FROM students WHERE id <> ?", {"s1"})[0], 2);
}

TEST_F(SqlPluginTest, ErrorsCarrySqliteMessageAndPrimaryCode) {
  load();
  exec("CREATE TABLE students (id TEXT PRIMARY KEY)");
  exec("INSERT INTO students VALUES ('a')");
  struct Case {
    const char* query;
    const char* error;
  };
  // The number in the text is the primary result code. SQLite's extended code for a duplicate
  // primary key is 1555, and its low byte, 1555 & 255, is the 19 expected here.
  const Case cases[] = {
      {"INSERT INTO students VALUES ('a')", "UNIQUE constraint failed: students.id (code 19)"},
      {"SELECT * FROM nowhere", "no such table: nowhere (code 1)"},
      {"CREATE TABLE students (id)", "table students already exists (code 1)"},
      {"SELEC 1", "near \"SELEC\": syntax error (code 1)"},
  };
  for (const auto& c : cases) {
    auto r = call("execute", {{"db", kDb}, {"query", c.query}, {"values", Json::array()}});
    ASSERT_FALSE(r.ok()) << c.query;
    EXPECT_EQ(r.error(), c.error);
  }
}

TEST_F(SqlPluginTest, ExactlyOneStatementPerCall) {
  load();
  exec("CREATE TABLE t (x)");
  // Trailing white space, comments and semicolons are allowed.
  EXPECT_EQ(select("SELECT 1 AS one; -- done\n /* really */ ;;  "), Json::parse(R"([{"one":1}])"));
  // The first two hold a complete second statement. In the third, the comment and the line break
  // still belong to the INSERT, and the lone x after the semicolon is enough to have the call
  // refused.
  for (const char* query : {"INSERT INTO t VALUES (1); DROP TABLE t", "SELECT 1; SELECT 2",
                            "INSERT INTO t VALUES (1) -- c\n; x"}) {
    auto r = call("execute", {{"db", kDb}, {"query", query}, {"values", Json::array()}});
    ASSERT_FALSE(r.ok()) << query;
    EXPECT_THAT(r.error(), StartsWith("only one SQL statement per call is allowed")) << query;
  }
  // Nothing of a refused call ran.
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":0}])"));
  // Text made up only of a comment compiles to no statement. That is an error of its own, not an
  // empty list of rows.
  auto empty = call("select", {{"db", kDb}, {"query", " -- nothing\n"}});
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error(), "the query holds no SQL statement");
}

TEST_F(SqlPluginTest, ValuesMustMatchTheParameters) {
  load();
  // Too few values must be an error, because SQLite reads a parameter that was never bound as NULL
  // and would run the statement without complaint.
  auto fewer = call("select", {{"db", kDb}, {"query", "SELECT ? AS a, ? AS b"}, {"values", {1}}});
  ASSERT_FALSE(fewer.ok());
  EXPECT_EQ(fewer.error(), "the statement has 2 parameter(s) but 1 value(s) were given");
  auto not_array = call("select", {{"db", kDb}, {"query", "SELECT 1"}, {"values", "x"}});
  ASSERT_FALSE(not_array.ok());
  EXPECT_THAT(not_array.error(),
              StartsWith("invalid args `values` for command `plugin:sql|select`"));
  auto no_query = call("execute", {{"db", kDb}});
  ASSERT_FALSE(no_query.ok());
  EXPECT_EQ(no_query.error(),
            "invalid args `query` for command `plugin:sql|execute`: command plugin:sql|execute "
            "missing required key query");
  // `values` may be left out when the statement has no parameters.
  EXPECT_EQ(ok("select", {{"db", kDb}, {"query", "SELECT 7 AS n"}}), Json::parse(R"([{"n":7}])"));
}

TEST_F(SqlPluginTest, CheckpointAnswersBusyLogAndCheckpointed) {
  load();
  exec("CREATE TABLE t (x)");
  exec("INSERT INTO t VALUES (1)");
  // TRUNCATE copies the log into the database file and then cuts the log to length zero. That is
  // why both page counts are 0 after a complete checkpoint, and why the -wal file still exists but
  // is empty. A busy of 0 means that no other reader or writer held it back.
  auto rows = select("PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], Json::parse(R"({"busy":0,"log":0,"checkpointed":0})"));
  EXPECT_EQ(fs::file_size(file("school.db-wal")), 0u);
}

// The same text runs again from a kept statement: it sees the schema as it is now, holds no
// read of the file between calls, keeps none of its earlier values, and never stops the file
// from closing.
TEST_F(SqlPluginTest, AStatementRunAgainSeesTheFileAsItIsNow) {
  load();
  exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
  exec("INSERT INTO t (name) VALUES (?)", Json::array({"Ama"}));
  // Kept in one string so that the calls below send exactly the same text.
  const std::string read = "SELECT * FROM t WHERE id = ?";
  EXPECT_EQ(select(read, Json::array({1})), Json::parse(R"([{"id":1,"name":"Ama"}])"));
  // The new column changes what * stands for, so the same text must now answer three columns. A
  // statement still using its old compiled form would leave out score.
  exec("ALTER TABLE t ADD COLUMN score REAL");
  EXPECT_EQ(select(read, Json::array({1})), Json::parse(R"([{"id":1,"name":"Ama","score":null}])"));
  // A value missing on the next call is refused, not taken from the call before.
  auto missing = call("select", {{"db", kDb}, {"query", read}, {"values", Json::array()}});
  ASSERT_FALSE(missing.ok());
  EXPECT_THAT(missing.error(), HasSubstr("1 parameter(s) but 0 value(s)"));
  // A failed step leaves the statement usable.
  exec("CREATE UNIQUE INDEX t_name ON t (name)");
  const std::string insert = "INSERT INTO t (name) VALUES (?)";
  auto duplicate = call("execute", {{"db", kDb}, {"query", insert}, {"values", {"Ama"}}});
  ASSERT_FALSE(duplicate.ok());
  EXPECT_THAT(duplicate.error(), HasSubstr("(code 19)"));
  // One row, with rowid 2: the refused duplicate left no row behind, so the next id is still one
  // above the highest, 1.
  EXPECT_EQ(exec(insert, Json::array({"Kofi"})), Json::parse("[1,2]"));
  // The selects above were reset when they answered: a checkpoint is not held back by them.
  select(read, Json::array({2}));
  // A read left open by one of the selects would keep the log in use and make busy 1.
  EXPECT_EQ(select("PRAGMA wal_checkpoint(TRUNCATE)")[0]["busy"], 0);
  // Another connection can write while this one keeps its statements.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // This would fail with SQLITE_BUSY if the plugin's connection still held a write transaction.
  // The new row gets id 3, which the next select asks for.
  EXPECT_EQ(sqlite3_exec(other, "INSERT INTO t (name) VALUES ('Esi')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Must come before the plugin's close. SQLite removes the log when the last connection to the
  // file goes, and the final check for school.db-wal depends on that.
  sqlite3_close(other);
  EXPECT_EQ(select(read, Json::array({3})), Json::parse(R"([{"id":3,"name":"Esi","score":null}])"));
  EXPECT_EQ(ok("close", {{"db", kDb}}), true);
  EXPECT_FALSE(fs::exists(file("school.db-wal")));
}

TEST_F(SqlPluginTest, RefusedNamesOpenNothing) {
  // Covers a parent step, both kinds of slash, an absolute path, an empty stem, a space, a letter
  // outside ASCII, a missing "sqlite:" and a missing ".db".
  for (const char* db :
       {"sqlite:../x.db", "sqlite:a/b.db", "sqlite:.db", "sqlite:x y.db", "sqlite:/etc/passwd.db",
        "school.db", "sqlite:school", "sqlite:x.db/../y.db", "sqlite:..\\x.db", "sqlite:é.db"}) {
    auto r = call("load", {{"db", db}});
    ASSERT_FALSE(r.ok()) << db;
    EXPECT_THAT(r.error(), StartsWith("invalid database")) << db;
  }
  // The refusal comes before any work on disk: a successful load creates this directory, and here
  // not even that has happened.
  EXPECT_FALSE(fs::exists(app_.dirs().config_dir));
  // The config directory lies one level below "config", so this is where "sqlite:../x.db" would
  // have ended up.
  EXPECT_FALSE(fs::exists(tmp_.path() / "config" / "x.db"));
}

TEST_F(SqlPluginTest, CloseAllReleasesTheFilesSoTheyCanBeSwapped) {
  load();
  load("sqlite:other.db");
  exec("CREATE TABLE t (x)");
  exec("INSERT INTO t VALUES ('kept')");
  // Without a "db" argument the close covers both databases loaded above.
  EXPECT_EQ(ok("close", Json::object()), true);
  // Answered only once the files are closed: the log has been folded in and removed.
  EXPECT_FALSE(fs::exists(file("school.db-wal")));
  EXPECT_FALSE(fs::exists(file("other.db-wal")));
  for (const char* db : {kDb, "sqlite:other.db"}) {
    auto r = call("select", {{"db", db}, {"query", "SELECT 1"}});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), std::string("database ") + db +
                             " is not loaded (load it first; it may have been closed)");
  }
  // The load after the rename has to make a new, empty school.db. A connection that was still open
  // would follow the renamed file and list table t in sqlite_master.
  fs::rename(file(), file("moved.db"));
  load();
  EXPECT_EQ(select("SELECT name FROM sqlite_master"), Json::array());
  // The moved file holds the data written before the close.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file("moved.db").c_str(), &raw), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT x FROM t", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement and is valid only until the next step or the finalize, so it
  // is compared before the clean-up.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "kept");
  sqlite3_finalize(stmt);
  sqlite3_close(raw);
}

TEST_F(SqlPluginTest, ClosingOneConnectionLeavesOthersAndRollsBackAnOpenTransaction) {
  load();
  load("sqlite:other.db");
  exec("CREATE TABLE t (x)");
  // The transaction spans several calls, which works because calls for one database share a
  // connection.
  exec("BEGIN");
  exec("INSERT INTO t VALUES (1)");
  // An open transaction does not make the close fail. Its insert is lost, as the count of 0 after
  // the reload shows, while table t, created before BEGIN, is still there.
  EXPECT_EQ(ok("close", {{"db", kDb}}), true);
  EXPECT_EQ(ok("select", {{"db", "sqlite:other.db"}, {"query", "SELECT 1 AS a"}}),
            Json::parse(R"([{"a":1}])"));
  load();
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":0}])"));
  // Naming a database that was never loaded is an error, not a close with nothing to do.
  auto again = call("close", {{"db", "sqlite:never.db"}});
  ASSERT_FALSE(again.ok());
  EXPECT_THAT(again.error(), HasSubstr("is not loaded"));
}

TEST_F(SqlPluginTest, AFileThatIsNotADatabaseFailsToLoadAndStaysUnloaded) {
  // A load would make this directory, but here the bad file has to be in place before the load.
  fs::create_directories(app_.dirs().config_dir);
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. It is longer than SQLite's 100-byte file header, so a whole header is there to be read
    // and rejected.
    std::ofstream(file()) << "this is not a database file, just some text padding it out......"
                             "..............................................................";
  }
  auto r = call("load", {{"db", kDb}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "file is not a database (code 26)");
  // The failed load must leave no connection behind. If it did, this select would reach the file
  // and report code 26 instead of "is not loaded".
  auto after = call("select", {{"db", kDb}, {"query", "SELECT 1"}});
  ASSERT_FALSE(after.ok());
  EXPECT_THAT(after.error(), HasSubstr("is not loaded"));
}

TEST_F(SqlPluginTest, SetAsideClosesTheFileAndMovesItWithItsLogUnderANameNoLoadReaches) {
  load();
  exec("CREATE TABLE kept (x)");
  exec("INSERT INTO kept VALUES ('still here')");
  // The answer is the full path of the moved file as a string, which the checks below take apart.
  auto aside = ok("set_aside", {{"db", kDb}});
  ASSERT_TRUE(aside.is_string());
  const fs::path moved = aside.get<std::string>();
  EXPECT_EQ(moved.parent_path(), app_.dirs().config_dir);
  EXPECT_THAT(moved.filename().string(), StartsWith("school.damaged-"));
  EXPECT_EQ(moved.extension(), ".db");
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_FALSE(fs::exists(file("school.db-wal")));
  // The rows are in the file set aside (its log moved with it).
  sqlite3* raw = nullptr;
  // Opened read-only so that a wrong path fails here. A plain sqlite3_open would create an empty
  // file and hide the mistake until the SELECT.
  ASSERT_EQ(sqlite3_open_v2(moved.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT x FROM kept", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "still here");
  sqlite3_finalize(stmt);
  sqlite3_close(raw);

  // The name starts again empty; the moved file is never opened as a database by name.
  load();
  EXPECT_EQ(select("SELECT count(*) AS n FROM sqlite_master"), Json::parse(R"([{"n":0}])"));
  // The new name keeps the ".db" ending, yet the name check turns it down, so the page cannot load
  // the file set aside.
  EXPECT_THAT(call("load", {{"db", "sqlite:" + moved.filename().string()}}).error(),
              HasSubstr("invalid database name"));
}

TEST_F(SqlPluginTest, SetAsideOfAFileThatFailedToLoadOrDoesNotExist) {
  fs::create_directories(app_.dirs().config_dir);
  { std::ofstream(file()) << std::string(4096, 'x'); }
  ASSERT_FALSE(call("load", {{"db", kDb}}).ok());
  // Works without an open connection: set_aside needs the file on disk, not a loaded database.
  // This is what lets a page get past a file that cannot be opened.
  auto aside = call("set_aside", {{"db", kDb}});
  ASSERT_TRUE(aside.ok()) << aside.error();
  EXPECT_TRUE(fs::exists(aside.value().get<std::string>()));
  EXPECT_FALSE(fs::exists(file()));
  // The first call moved the file away, so there is nothing left to move, and that is reported as
  // an error.
  auto missing = call("set_aside", {{"db", kDb}});
  ASSERT_FALSE(missing.ok());
  EXPECT_THAT(missing.error(), HasSubstr("no database file"));
}

TEST_F(SqlPluginTest, InterleavedCallsFromTwoCallersAnswerInArrivalOrder) {
  load();
  exec("CREATE TABLE log (caller TEXT, seq INTEGER)");
  constexpr int kCalls = 1000;
  std::mutex mutex;
  std::vector<int> answered;
  std::vector<Result<Json>> results(kCalls, Result<Json>(Json()));
  std::vector<int> inserts_before(kCalls);
  // The fixed seed gives the same mix of callers, selects and inserts on each run, so a failure
  // can be repeated.
  std::mt19937 rng(7);
  int inserted = 0;
  std::promise<void> all_done;
  int left = kCalls;
  for (int i = 0; i < kCalls; ++i) {
    const std::string caller = rng() % 2 ? "A" : "B";
    const bool is_select = rng() % 3 == 0;
    // The number of inserts handed over before call i. If calls run in arrival order, a select at
    // i sees exactly that many rows: after insert, insert, the select at index 2 expects 2.
    inserts_before[i] = inserted;
    // The callback runs on another thread and refers to this function's locals, so the wait on
    // all_done has to come before they go out of scope. Only i is copied, because it changes with
    // each turn of the loop.
    host::Invocation inv{"", Json::object(), host::Responder([&, i](Result<Json> r) {
                           std::lock_guard lock(mutex);
                           answered.push_back(i);
                           results[i] = std::move(r);
                           if (--left == 0) all_done.set_value();
                         }),
                         std::nullopt};
    if (is_select) {
      inv.command = "plugin:sql|select";
      inv.args = {
          {"db", kDb}, {"query", "SELECT count(*) AS n FROM log"}, {"values", Json::array()}};
      ASSERT_TRUE(plugin_->handle("select", inv, app_));
    } else {
      inv.command = "plugin:sql|execute";
      inv.args = {{"db", kDb}, {"query", "INSERT INTO log VALUES (?, ?)"}, {"values", {caller, i}}};
      ASSERT_TRUE(plugin_->handle("execute", inv, app_));
      ++inserted;
    }
  }
  // After this wait each call has answered and nothing writes to the vectors any more, so they are
  // read below without the mutex.
  all_done.get_future().wait();
  std::vector<int> expected(kCalls);
  for (int i = 0; i < kCalls; ++i) expected[i] = i;
  EXPECT_EQ(answered, expected);
  for (int i = 0; i < kCalls; ++i) {
    ASSERT_TRUE(results[i].ok()) << i;
    // Tells the two kinds of answer apart: a select gives a list of row objects, while an execute
    // gives a pair of numbers whose first element is not an object.
    if (results[i]->is_array() && !results[i]->empty() && results[i]->at(0).is_object()) {
      EXPECT_EQ(results[i]->at(0)["n"], inserts_before[i]) << i;
    }
  }
  // Rowids follow the order in which the inserts ran, so seq must rise along them. It has gaps
  // where a select took the index, hence the check for greater rather than for the next number.
  auto seqs = select("SELECT seq FROM log ORDER BY rowid");
  int previous = -1;
  for (const auto& row : seqs) {
    EXPECT_GT(row["seq"].get<int>(), previous);
    previous = row["seq"].get<int>();
  }
  EXPECT_EQ(static_cast<int>(seqs.size()), inserted);
}

// The statements of a batch, each with its own values, as the page sends them.
Json batch_of(std::initializer_list<std::pair<const char*, Json>> statements) {
  // Starting from an array keeps a batch of no statements a list. A nullptr for the values is sent
  // as "values": null, which the tests use for statements without parameters.
  Json list = Json::array();
  for (const auto& [query, values] : statements)
    list.push_back({{"query", query}, {"values", values}});
  return list;
}

TEST_F(SqlPluginTest, ABatchRunsEveryStatementInOneTransactionAndAnswersEachOutcome) {
  load();
  auto outcomes =
      ok("execute_batch",
         {{"db", kDb},
          {"statements", batch_of({{"CREATE TABLE t (id INTEGER PRIMARY KEY, x)", nullptr},
                                   {"INSERT INTO t (x) VALUES (?)", {"a"}},
                                   {"INSERT INTO t (x) VALUES (?), (?)", {"b", "c"}},
                                   {"UPDATE t SET x = upper(x) WHERE id > ?", {1}}})}});
  // The last UPDATE matches ids 2 and 3, so it counts 2. It inserts nothing and therefore repeats
  // the rowid 3 of the insert before it.
  EXPECT_EQ(outcomes, Json::parse(R"([{"rowsAffected":0,"lastInsertId":0},
    {"rowsAffected":1,"lastInsertId":1},{"rowsAffected":2,"lastInsertId":3},
    {"rowsAffected":2,"lastInsertId":3}])"));
  EXPECT_EQ(select("SELECT x FROM t ORDER BY id"),
            Json::parse(R"([{"x":"a"},{"x":"B"},{"x":"C"}])"));
  // Committed: the connection is back in autocommit and a plain BEGIN works.
  exec("BEGIN");
  exec("COMMIT");
  // An empty batch answers an empty list.
  EXPECT_EQ(ok("execute_batch", {{"db", kDb}, {"statements", Json::array()}}), Json::array());
}

TEST_F(SqlPluginTest, ATolerantBatchReportsAFailingStatementAndCommitsTheRest) {
  load();
  exec("CREATE TABLE t (id TEXT PRIMARY KEY)");
  auto outcomes =
      ok("execute_batch", {{"db", kDb},
                           {"mode", "tolerant"},
                           {"statements", batch_of({{"INSERT INTO t VALUES ('a')", nullptr},
                                                    {"ALTER TABLE t ADD COLUMN id TEXT", nullptr},
                                                    {"INSERT INTO t VALUES (?)", {"a"}},
                                                    {"COMMIT", nullptr},
                                                    {"INSERT INTO t VALUES ('b')", nullptr},
                                                    {"SELECT 1; SELECT 2", nullptr}})}});
  // A failing statement still takes its place in the list, so outcomes[i] always belongs to
  // statement i of the batch.
  ASSERT_EQ(outcomes.size(), 6u);
  EXPECT_EQ(outcomes[0], Json::parse(R"({"rowsAffected":1,"lastInsertId":1})"));
  EXPECT_EQ(outcomes[1]["error"], "duplicate column name: id (code 1)");
  EXPECT_EQ(outcomes[2]["error"], "UNIQUE constraint failed: t.id (code 19)");
  // COMMIT is refused without being run, since it would end the batch's own transaction halfway.
  // The insert after it goes on as usual.
  EXPECT_EQ(outcomes[3]["error"], "a batch cannot begin or end transactions or savepoints");
  // Rowid 2, because neither the duplicate 'a' nor the refused statements added a row.
  EXPECT_EQ(outcomes[4], Json::parse(R"({"rowsAffected":1,"lastInsertId":2})"));
  EXPECT_THAT(outcomes[5]["error"].get<std::string>(),
              StartsWith("only one SQL statement per call is allowed"));
  EXPECT_EQ(select("SELECT id FROM t ORDER BY id"), Json::parse(R"([{"id":"a"},{"id":"b"}])"));
}

TEST_F(SqlPluginTest, AnAllOrNothingBatchKeepsNothingWhenOneStatementFails) {
  load();
  exec("CREATE TABLE t (id TEXT PRIMARY KEY)");
  auto r =
      call("execute_batch", {{"db", kDb},
                             {"mode", "allOrNothing"},
                             {"statements", batch_of({{"INSERT INTO t VALUES ('a')", nullptr},
                                                      {"CREATE TABLE u (x)", nullptr},
                                                      {"INSERT INTO nowhere VALUES (1)", nullptr},
                                                      {"INSERT INTO t VALUES ('b')", nullptr}})}});
  ASSERT_FALSE(r.ok());
  // The message counts from 1: the third statement, at index 2 of the list, is the one that
  // failed.
  EXPECT_EQ(
      r.error(),
      "statement 3 of the batch failed: no such table: nowhere (code 1); nothing of the batch "
      "was kept");
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":0}])"));
  // SQLite rolls back schema changes too, so the table made by statement 2 is gone along with the
  // row from statement 1.
  EXPECT_EQ(select("SELECT name FROM sqlite_master WHERE name = 'u'"), Json::array());
  // Inside the page's own transaction the batch is a savepoint: its failure undoes only itself.
  exec("BEGIN");
  exec("INSERT INTO t VALUES ('kept')");
  // The second insert collides with the page's own 'kept'. Undoing the batch must remove 'gone'
  // and leave the row inserted before it.
  ASSERT_FALSE(call("execute_batch",
                    {{"db", kDb},
                     {"mode", "allOrNothing"},
                     {"statements", batch_of({{"INSERT INTO t VALUES ('gone')", nullptr},
                                              {"INSERT INTO t VALUES ('kept')", nullptr}})}})
                   .ok());
  // A batch that succeeds here must not commit for the page: the COMMIT that follows would fail if
  // no transaction were open any more.
  ok("execute_batch",
     {{"db", kDb}, {"statements", batch_of({{"INSERT INTO t VALUES ('x')", nullptr}})}});
  exec("COMMIT");
  EXPECT_EQ(select("SELECT id FROM t ORDER BY id"), Json::parse(R"([{"id":"kept"},{"id":"x"}])"));
}

TEST_F(SqlPluginTest, ABatchWithBadArgumentsIsRefusedBeforeAnyStatementRuns) {
  load();
  exec("CREATE TABLE t (x)");
  const std::string prefix = "invalid args `statements` for command `plugin:sql|execute_batch`: ";
  struct Case {
    Json args;
    std::string error;
  };
  // Placed first in the bad lists so that a check made statement by statement would show: its
  // insert would have run before the bad one was found, and the count at the end would not be 0.
  const Json good = {{"query", "INSERT INTO t VALUES (1)"}};
  const Case cases[] = {
      {{{"db", kDb}}, prefix + "expected a list"},
      {{{"db", kDb}, {"statements", "INSERT INTO t VALUES (1)"}}, prefix + "expected a list"},
      {{{"db", kDb}, {"statements", {good, 42}}}, prefix + "statement 2 needs a \"query\" text"},
      {{{"db", kDb}, {"statements", {good, {{"query", 7}}}}},
       prefix + "statement 2 needs a \"query\" text"},
      {{{"db", kDb}, {"statements", {good, {{"query", "SELECT ?"}, {"values", "x"}}}}},
       prefix + "statement 2: \"values\" must be a list"},
      {{{"db", kDb}, {"mode", "sometimes"}, {"statements", {good}}},
       "invalid args `mode` for command `plugin:sql|execute_batch`: expected \"tolerant\" or "
       "\"allOrNothing\""},
  };
  for (const auto& c : cases) {
    auto r = call("execute_batch", c.args);
    ASSERT_FALSE(r.ok()) << c.args.dump();
    EXPECT_EQ(r.error(), c.error) << c.args.dump();
  }
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":0}])"));
}

TEST_F(SqlPluginTest, ABatchOnADatabaseNotLoadedFails) {
  auto r = call("execute_batch", {{"db", kDb}, {"statements", batch_of({{"SELECT 1", nullptr}})}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), std::string("database ") + kDb +
                           " is not loaded (load it first; it may have been closed)");
  // The error must not create the file as a side effect.
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SqlPluginTest, UnknownCommandsAreNotHandled) {
  // Goes to handle directly because its return value is under test. call_plugin would turn the
  // false into an error text.
  host::Invocation inv{"plugin:sql|vacuum", Json::object(), host::Responder([](Result<Json>) {}),
                       std::nullopt};
  EXPECT_FALSE(plugin_->handle("vacuum", inv, app_));
}

}  // namespace
}  // namespace tvh::test
