/*
 * Runs the sqlbridge program as a child process and checks its answers to JSON requests sent one
 * per line through a pipe. Bridge owns the process and both pipe ends: a test sends requests,
 * reads answers, and finishes by closing the input and collecting the exit status. The child
 * inherits the environment, so TempDirs has to exist before a Bridge is started; that is what puts
 * the databases in the temporary folder. The tests cover reopening, waiting for a lock, the limits
 * on SQL text, batches and unreadable requests.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "temp_dirs.h"

// POSIX leaves this declaration to the program. Passing it to the spawn hands the child the
// variables that TempDirs has set.
extern char** environ;

namespace tvh::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One sqlbridge process with its XDG folders in a temporary folder.
class Bridge {
 public:
  explicit Bridge(const TempDirs& dirs) {
    int to_child[2];
    int from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    // The child must not keep the parent's ends. With its own copy of the write end of its input
    // open, it would not see end of input when the parent closes the pipe.
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    // TempDirs has pointed HOME and the XDG variables of this process at its folder.
    (void)dirs;
    char* argv[] = {const_cast<char*>(TVH_SQLBRIDGE), nullptr};
    if (posix_spawn(&pid_, TVH_SQLBRIDGE, &actions, nullptr, argv, environ) != 0)
      throw std::runtime_error("spawn");
    // After the spawn the parent gives up the child's ends as well. If it kept the write end of
    // the answer pipe, reading would block instead of reaching end of file once the child has
    // exited.
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    // The streams take over the descriptors, so the fclose calls in finish() close the pipes too.
    in_ = ::fdopen(to_child[1], "w");
    out_ = ::fdopen(from_child[0], "r");
  }
  // Covers tests that leave early through a failed ASSERT: the child is still told to stop and is
  // reaped.
  ~Bridge() { finish(); }
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // The flush is needed because a stream on a pipe is buffered. Without it the request could stay
  // in this process while answer() waits for a reply to it.
  void send(const std::string& line) {
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
  }
  void send(const Json& request) { send(request.dump()); }

  // The next answer line; null when the process ended.
  Json answer() {
    std::string line;
    // The character is kept as an int so that EOF stays distinct from a byte of value 255. A last
    // line without a newline is dropped and counts as the end of the process.
    for (int c; (c = std::fgetc(out_)) != EOF;) {
      if (c == '\n') return Json::parse(line);
      line.push_back(static_cast<char>(c));
    }
    return nullptr;
  }
  // Reads `n` answers and files them by id.
  std::map<Json, Json> answers(std::size_t n) {
    // Filing by id frees the tests from the order of the answers. The keys are Json because an id
    // may be a number or a string.
    std::map<Json, Json> by_id;
    for (std::size_t i = 0; i < n; ++i) {
      Json a = answer();
      // Stopping early leaves fewer than `n` entries, as does a repeated id, which overwrites the
      // earlier answer. A check of the map's size therefore catches both.
      if (a.is_null()) break;
      by_id[a["id"]] = a;
    }
    return by_id;
  }
  // Ends the input and answers the exit status.
  int finish() {
    // The order matters: closing the input lets the child see its end, draining the output keeps
    // it from blocking on a full pipe, and after that waiting for its exit cannot deadlock on the
    // pipes.
    if (in_) {
      std::fclose(in_);
      in_ = nullptr;
    }
    if (out_) {
      while (std::fgetc(out_) != EOF) {
      }
      std::fclose(out_);
      out_ = nullptr;
    }
    // A repeated call, such as the destructor's after a test has called finish(), gets the stored
    // status instead of waiting for a process already reaped.
    if (pid_ <= 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    // Death by a signal is reported as 128 plus its number, as shells do: signal 11 gives 139.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }

 private:
  pid_t pid_ = 0;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  int status_ = -1;
};

// Wraps a short command in the request envelope: "load" is sent as "plugin:sql|load". The caller
// picks the id, which comes back in the answer.
Json request(int id, const std::string& cmd, Json args) {
  return Json{{"id", id}, {"cmd", "plugin:sql|" + cmd}, {"args", std::move(args)}};
}

class SqlBridgeTest : public ::testing::Test {
 protected:
  // As a fixture member this is built before the test body starts a Bridge and destroyed after
  // that Bridge has finished, so the folder outlives the child.
  TempDirs dirs;
  // Where the bridge keeps a database: "sqlite:locks.db" is the file locks.db in the configuration
  // folder. The lock test opens it there directly.
  fs::path db_file(const std::string& name) const { return dirs.config_dir() / (name + ".db"); }
};

TEST_F(SqlBridgeTest, LoadCloseLoadOfOneNameIsAnsweredOkEveryTime) {
  Bridge bridge(dirs);
  const Json db = {{"db", "sqlite:cycle.db"}};
  int id = 0;
  // Fifty rounds send 150 requests before the first answer is read, so loads and closes of the
  // same name reach the bridge back to back.
  for (int round = 0; round < 50; ++round) {
    bridge.send(request(++id, "load", db));
    bridge.send(request(++id, "close", db));
    bridge.send(request(++id, "load", db));
  }
  auto by_id = bridge.answers(static_cast<std::size_t>(id));
  // The ids run from 1 to 150, so a map of that size means that no answer was lost and none came
  // twice.
  ASSERT_EQ(by_id.size(), static_cast<std::size_t>(id));
  for (const auto& [key, a] : by_id) EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
  EXPECT_EQ(bridge.finish(), 0);
}

TEST_F(SqlBridgeTest, AWriteLockHeldByAnotherProcessDelaysTheInsertInsteadOfFailingIt) {
  Bridge bridge(dirs);
  const Json db = {{"db", "sqlite:locks.db"}};
  bridge.send(request(1, "load", db));
  bridge.send(request(
      2, "execute",
      {{"db", "sqlite:locks.db"}, {"query", "CREATE TABLE t (x)"}, {"values", Json::array()}}));
  auto ready = bridge.answers(2);
  ASSERT_TRUE(ready[1]["ok"].get<bool>()) << ready[1].dump();
  ASSERT_TRUE(ready[2]["ok"].get<bool>()) << ready[2].dump();

  // This connection lives in the test process while the bridge runs in its own, so the lock is
  // contended between two real processes.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_file("locks").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::atomic<bool> released{false};
  std::thread holder([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The flag is set before the COMMIT. The other way round, the insert could be answered between
    // the two steps and the test would fail although the bridge had waited correctly.
    released = true;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  bridge.send(
      request(3, "execute",
              {{"db", "sqlite:locks.db"}, {"query", "INSERT INTO t VALUES (?)"}, {"values", {1}}}));
  Json inserted = bridge.answer();
  // Read before the join, since after it the flag would be true however early the answer came.
  const bool after_release = released.load();
  // The join comes before the assertions because a failing ASSERT returns from the test, and
  // destroying a thread that is still joinable ends the whole program.
  holder.join();
  sqlite3_close(other);
  ASSERT_TRUE(inserted["ok"].get<bool>()) << inserted.dump();
  EXPECT_TRUE(after_release) << "the insert cannot succeed while the other process holds the lock";
  bridge.send(request(4, "select",
                      {{"db", "sqlite:locks.db"},
                       {"query", "SELECT count(*) AS n FROM t"},
                       {"values", Json::array()}}));
  EXPECT_EQ(bridge.answer()["result"], Json::parse(R"([{"n":1}])"));
}

TEST_F(SqlBridgeTest, SqlTextCannotReachOtherFiles) {
  Bridge bridge(dirs);
  // The folder exists from the start, so a refusal cannot be put down to a missing directory, and
  // its emptiness can be checked at the end.
  const fs::path outside = dirs.root() / "outside";
  fs::create_directories(outside);
  bridge.send(request(1, "load", {{"db", "sqlite:reach.db"}}));
  ASSERT_TRUE(bridge.answer()["ok"].get<bool>());
  const std::string attached = (outside / "attached.db").string();
  const std::string copy = (outside / "copy.db").string();
  struct Case {
    std::string query;
    Json values;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"ATTACH DATABASE '" + attached + "' AS other", Json::array(), false},
      // The name as a bound value or an expression reaches the authorizer without a text.
      {"ATTACH DATABASE ? AS other", {attached}, false},
      {"ATTACH ('" + outside.string() + "/' || 'x.db') AS other", Json::array(), false},
      {"ATTACH DATABASE ?1 || ?2 AS other", {outside.string() + "/", "y.db"}, false},
      // No file, but no attaching from the page's text at all.
      {"ATTACH DATABASE '' AS scratch", Json::array(), false},
      {"ATTACH DATABASE ':memory:' AS scratch", Json::array(), false},
      {"VACUUM INTO '" + copy + "'", Json::array(), false},
      {"VACUUM INTO ?", {copy}, false},
      {"DETACH DATABASE main", Json::array(), false},
      {"DETACH DATABASE ?", {"temp"}, false},
      {"SELECT load_extension('" + (outside / "ext.so").string() + "')", Json::array(), false},
      {"VACUUM", Json::array(), true},
  };
  // The load used id 1, so the twelve cases get 2 to 13 and the final select 14.
  int id = 1;
  for (const auto& c : cases) {
    bridge.send(request(++id, "execute",
                        {{"db", "sqlite:reach.db"}, {"query", c.query}, {"values", c.values}}));
    Json a = bridge.answer();
    EXPECT_EQ(a["ok"].get<bool>(), c.allowed) << c.query << ": " << a.dump();
    // SQLite's own refusal of what the authorizer denied (SQLITE_AUTH).
    if (!c.allowed && c.query.rfind("SELECT", 0) != 0) {
      // The load_extension case is left out here: it has to fail, but its error code is not pinned
      // down.
      EXPECT_TRUE(a["error"].get<std::string>().ends_with("(code 23)")) << c.query << ": " << a;
    }
  }
  EXPECT_TRUE(fs::is_empty(outside));
  // One row means that just the main database is open, so none of the refused statements attached
  // anything on the way.
  bridge.send(request(++id, "select",
                      {{"db", "sqlite:reach.db"},
                       {"query", "SELECT count(*) AS n FROM pragma_database_list"},
                       {"values", Json::array()}}));
  EXPECT_EQ(bridge.answer()["result"], Json::parse(R"([{"n":1}])"));
}

TEST_F(SqlBridgeTest, ServesABatchWithTheSameLimitsAsSingleStatements) {
  Bridge bridge(dirs);
  bridge.send(request(1, "load", {{"db", "sqlite:batch.db"}}));
  ASSERT_TRUE(bridge.answer()["ok"].get<bool>());
  const std::string attached = (dirs.root() / "attached.db").string();
  // The refused ATTACH stands between two valid statements to show that a failure fills its own
  // place in the result and does not stop the rest. "values" may be left out when a statement has
  // no parameters.
  bridge.send(request(2, "execute_batch",
                      {{"db", "sqlite:batch.db"},
                       {"statements",
                        {{{"query", "CREATE TABLE t (x)"}},
                         {{"query", "ATTACH DATABASE '" + attached + "' AS other"}},
                         {{"query", "INSERT INTO t VALUES (?)"}, {"values", {"kept"}}}}}}));
  Json a = bridge.answer();
  ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  ASSERT_EQ(a["result"].size(), 3u);
  EXPECT_TRUE(a["result"][1]["error"].get<std::string>().ends_with("(code 23)")) << a.dump();
  EXPECT_EQ(a["result"][2], Json::parse(R"({"rowsAffected":1,"lastInsertId":1})"));
  EXPECT_FALSE(fs::exists(attached));
  bridge.send(request(3, "select", {{"db", "sqlite:batch.db"}, {"query", "SELECT x FROM t"}}));
  // The row is still there afterwards, so the failed statement did not roll back its neighbours.
  EXPECT_EQ(bridge.answer()["result"], Json::parse(R"([{"x":"kept"}])"));
  EXPECT_EQ(bridge.finish(), 0);
}

TEST_F(SqlBridgeTest, UnreadableRequestsAreAnsweredWithTheirIdAndServingGoesOn) {
  Bridge bridge(dirs);
  bridge.send(request(1, "load", {{"db", "sqlite:deep.db"}}));
  ASSERT_TRUE(bridge.answer()["ok"].get<bool>());

  // The brackets balance, so the line is valid JSON and its depth, 100000 against a limit of 256,
  // is the one thing to object to.
  std::string deep = R"({"id":2,"cmd":"plugin:sql|select","args":{"db":"sqlite:deep.db",)"
                     R"("query":"SELECT ? AS v","values":)";
  deep.append(100000, '[');
  deep.append(100000, ']');
  deep += "}}";
  const std::string too_deep = "invalid request: arguments nested more than 256 levels deep";
  const std::string too_large =
      "invalid request: a number is too large to read (beyond what a double can hold)";
  // These are raw lines because 1e400 exceeds the largest double, about 1.8e308, and so cannot be
  // held in a Json number to be sent.
  const std::vector<std::pair<std::string, Json>> cases = {
      {deep, Json{{"id", 2}, {"ok", false}, {"error", too_deep}}},
      {R"({"id":3,"cmd":"plugin:sql|select","args":{"db":"sqlite:deep.db","query":"SELECT ?",)"
       R"("values":[1e400]}})",
       Json{{"id", 3}, {"ok", false}, {"error", too_large}}},
      // The id after the unreadable number is found as well.
      {R"({"cmd":"plugin:sql|select","args":{"db":"sqlite:deep.db","query":"SELECT ?",)"
       R"("values":[1e400]},"id":"after"})",
       Json{{"id", "after"}, {"ok", false}, {"error", too_large}}},
  };
  for (const auto& [line, expected] : cases) {
    bridge.send(line);
    // The whole answer is compared, so the id must return with its own type: the numbers 2 and 3,
    // then the string "after".
    EXPECT_EQ(bridge.answer(), expected);
  }
  // Modest nesting still works after the refusals. The single parameter is the array [[1]], which
  // is bound as its JSON text and comes back as a string.
  bridge.send(request(4, "select",
                      {{"db", "sqlite:deep.db"},
                       {"query", "SELECT ? AS v"},
                       {"values", {Json::array({Json::array({1})})}}}));
  EXPECT_EQ(bridge.answer(), Json::parse(R"({"id":4,"ok":true,"result":[{"v":"[[1]]"}]})"));
  EXPECT_EQ(bridge.finish(), 0);
}

}  // namespace
}  // namespace tvh::test
