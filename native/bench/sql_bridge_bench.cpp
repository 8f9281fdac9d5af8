// Statements per second through build/sqlbridge (JSON lines over pipes, the plugin's worker
// thread) against the same statements on SQLite directly, measured in the same run.
//   sql_bridge_bench <path of sqlbridge> [select count] [insert count]
// Pipelined: every request is written before the answers are read (throughput). Round trip:
// one request at a time, each answer awaited (latency).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// Both sides run exactly these texts. The text is also the key of the raw side's statement cache,
// so each is prepared there only once.
const char* kSelect = "SELECT id, name, score FROM bench WHERE id = ?";
const char* kInsert = "INSERT INTO bench (name, score) VALUES (?, ?)";

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes the results of `sqlite3_step` as well as of plain calls, hence ROW and DONE count as
// success.
void check(int rc, sqlite3* db, const char* what) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  std::cerr << what << ": " << sqlite3_errmsg(db) << "\n";
  std::exit(1);
}

// The raw baseline does what the plugin does per call: the statement for the text from a
// cache of prepared statements, bind, step, read each column's name, type and value, then
// reset and clear the values so the statement holds nothing between calls.
class RawSide {
 public:
  explicit RawSide(const fs::path& file) {
    check(sqlite3_open(file.c_str(), &db_), db_, "open");
    // WAL mode is stored in the database file, but `secure_delete` belongs to the connection and
    // has to be set on this one.
    check(sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA secure_delete=ON;", nullptr, nullptr,
                       nullptr),
          db_, "pragma");
  }
  ~RawSide() {
    // Statements go first: `sqlite3_close` refuses to close a connection that still has
    // unfinalized ones.
    for (auto& [text, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  RawSide(const RawSide&) = delete;
  RawSide& operator=(const RawSide&) = delete;

  void run(bool insert) {
    sqlite3_stmt* stmt = statement(insert ? kInsert : kSelect);
    if (insert) {
      // Parameters are numbered from 1, while the columns read below are numbered from 0.
      sqlite3_bind_text(stmt, 1, "Ama Mensah", -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(stmt, 2, 71.5);
    } else {
      // Row 1 is inserted during setup in `main`, so the SELECT finds exactly one row.
      sqlite3_bind_int64(stmt, 1, 1);
    }
    int rc;
    // An INSERT returns DONE on the first step and skips the body. The SELECT passes through once
    // and gets DONE on the second step.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        (void)sqlite3_column_name(stmt, c);
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_INTEGER:
            (void)sqlite3_column_int64(stmt, c);
            break;
          case SQLITE_FLOAT:
            (void)sqlite3_column_double(stmt, c);
            break;
          default:
            (void)sqlite3_column_text(stmt, c);
            (void)sqlite3_column_bytes(stmt, c);
        }
      }
    }
    check(rc, db_, "step");
    sqlite3_reset(stmt);
    // A reset keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(stmt);
  }

 private:
  sqlite3_stmt* statement(const std::string& text) {
    auto it = cache_.find(text);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v3(db_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr), db_,
          "prepare");
    // Reached only with a valid statement, since `check` exits on a failed prepare. The cache owns
    // it until the destructor.
    cache_.emplace(text, stmt);
    return stmt;
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

// Runs the bridge as a child process, with its stdin and stdout on two pipes. `send` only fills a
// buffer until `flush`. One thread may send while another receives, because the two directions
// share no members.
class Bridge {
 public:
  Bridge(const std::string& binary, const fs::path& root) {
    int in[2], out[2];
    // Close-on-exec keeps the child from inheriting the parent's ends. If it held its own copy of
    // `in[1]`, closing `to_` would never show it the end of its input. The duplicates made on 0
    // and 1 below do stay open in the child.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string config = "XDG_CONFIG_HOME=" + (root / "config").string();
    const std::string data = "XDG_DATA_HOME=" + (root / "data").string();
    // Holds pointers into `config` and `data`, which therefore have to live until the spawn
    // returns. The null pointer marks the end of the list.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(config.c_str()));
    env.push_back(const_cast<char*>(data.c_str()));
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
    // Takes `binary` as a path, without searching PATH, and returns an error number instead of
    // setting `errno`.
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, env.data()) != 0) {
      std::cerr << "could not start " << binary << "\n";
      std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // If the parent kept this write end open, `next_line` would wait forever after the child exits
    // instead of seeing the end of the output.
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = out[0];
  }
  ~Bridge() {
    // Writes out what is buffered and closes the child's stdin. This must come before `waitpid`,
    // which blocks until the child has exited.
    fclose(to_);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(from_);
  }
  void send(int id, const std::string& cmd, const Json& args) {
    // `dump()` escapes line breaks inside strings, so each request takes exactly one line.
    const std::string line = Json{{"id", id}, {"cmd", cmd}, {"args", args}}.dump() + "\n";
    fwrite(line.data(), 1, line.size(), to_);
  }
  void flush() { fflush(to_); }
  Json receive() {
    // Takes the next line whatever its id: callers count answers and do not match them to
    // requests.
    Json answer = Json::parse(next_line());
    if (!answer["ok"].get<bool>()) {
      std::cerr << "bridge error: " << answer.dump() << "\n";
      std::exit(1);
    }
    return answer;
  }
  Json call(int id, const std::string& cmd, const Json& args) {
    send(id, cmd, args);
    // Without this the request could sit in the buffer while `receive` waits for its answer.
    flush();
    return receive();
  }

 private:
  // Reads the pipe a buffer at a time, as a real client does, so the bridge's figure is not
  // the client's byte-by-byte reading.
  std::string next_line() {
    for (;;) {
      // Searches only bytes not looked at before. With "abc" pending and no newline, `scanned_`
      // becomes 3; after "d\nxy" arrives the search starts at 3, finds the newline at 4, returns
      // "abcd" and keeps "xy".
      const auto end = pending_.find('\n', scanned_);
      if (end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        // The rest may already hold complete lines, so the next search starts from the beginning.
        scanned_ = 0;
        return line;
      }
      scanned_ = pending_.size();
      char buffer[65536];
      const ssize_t got = read(from_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // Zero means the child closed its end, and a negative value is a read error; neither can
      // yield another answer.
      if (got <= 0) {
        std::cerr << "the bridge closed its output\n";
        std::exit(1);
      }
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = 0;
  FILE* to_ = nullptr;
  int from_ = -1;
  std::string pending_;
  std::size_t scanned_ = 0;
};

Json statement_args(bool insert, int i) {
  Json values = insert ? Json::array({"Ama Mensah", 71.5}) : Json::array({1});
  // nlohmann::json turns a list made up only of pairs that start with a string into an object,
  // here with the keys db, query and values.
  return {{"db", "sqlite:bench.db"}, {"query", insert ? kInsert : kSelect}, {"values", values}};
}

double raw_rate(RawSide& raw, bool insert, int count) {
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) raw.run(insert);
  return count / seconds_since(start);
}

double bridge_rate(Bridge& bridge, bool insert, int count, bool pipelined) {
  const auto start = Clock::now();
  if (pipelined) {
    // Writing happens on its own thread while this one reads. A single thread that wrote
    // everything first could fill both pipes: the child would block on its answers, the parent on
    // its requests, and neither would move.
    std::thread writer([&] {
      for (int i = 0; i < count; ++i)
        bridge.send(i + 100, insert ? "plugin:sql|execute" : "plugin:sql|select",
                    statement_args(insert, i));
      // Sends the last requests, which may not have filled the buffer; the reader is waiting for
      // their answers.
      bridge.flush();
    });
    for (int i = 0; i < count; ++i) bridge.receive();
    writer.join();
  } else {
    for (int i = 0; i < count; ++i)
      bridge.call(i + 100, insert ? "plugin:sql|execute" : "plugin:sql|select",
                  statement_args(insert, i));
  }
  return count / seconds_since(start);
}

struct Rates {
  double raw;
  double bridge;
};

// The two sides of a comparison take turns in short rounds, so that a busy moment of a
// shared machine falls on both of them rather than on whichever happened to run then.
Rates paired_rates(RawSide& raw, Bridge& bridge, bool insert, int count, bool pipelined) {
  constexpr int kRounds = 10;
  // 20000 statements make 2000 per round. The division rounds down, so 2005 gives 200 per round
  // and 2000 in total, and a count of 5 is raised to 1 per round, 10 in total.
  const int per_round = std::max(1, count / kRounds);
  double raw_seconds = 0, bridge_seconds = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Turns the rate back into time: 2000 statements at 100000 per second add 0.02 s. Summing
    // times weights slow rounds properly; for equal rounds at 100 and 300 per second the result is
    // 150, not the mean of 200.
    raw_seconds += per_round / raw_rate(raw, insert, per_round);
    bridge_seconds += per_round / bridge_rate(bridge, insert, per_round, pipelined);
  }
  const double total = static_cast<double>(per_round) * kRounds;
  return {total / raw_seconds, total / bridge_seconds};
}

// The ratio is raw over bridge, so 300000 against 100000 statements per second prints 3.00x, and a
// larger figure means a slower bridge.
void report(const char* name, double raw, double bridge, const char* goal = "") {
  std::printf("%-28s raw %10.0f stmt/s   bridge %10.0f stmt/s   ratio %6.2fx%s\n", name, raw,
              bridge, raw / bridge, goal);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: sql_bridge_bench <sqlbridge> [selects] [inserts]\n";
    return 2;
  }
  const int selects = argc > 2 ? std::atoi(argv[2]) : 20000;
  const int inserts = argc > 3 ? std::atoi(argv[3]) : 2000;
  // If the bridge dies, a write then fails instead of killing this process, and the reader gets to
  // report the closed output.
  signal(SIGPIPE, SIG_IGN);
  char pattern[] = "/tmp/tvh-sql-bench-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  const fs::path config = root / "config" / "velmora.tarvenhall.admin";
  fs::create_directories(config);
  const fs::path raw_file = root / "raw.db";
  {
    // Creates the raw side's table and its row 1, then closes the file before `RawSide` opens it.
    sqlite3* db = nullptr;
    sqlite3_open(raw_file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE bench (id INTEGER PRIMARY KEY, name TEXT, "
                 "score REAL); INSERT INTO bench (name, score) VALUES ('Ama Mensah', 71.5);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  Bridge bridge(argv[1], root);
  // Gives the bridge the same table and first row in its own database. The order matters: load,
  // create, insert. Timed requests use ids from 100 up, clear of these three.
  bridge.call(1, "plugin:sql|load", {{"db", "sqlite:bench.db"}});
  bridge.call(2, "plugin:sql|execute",
              {{"db", "sqlite:bench.db"},
               {"query", "CREATE TABLE bench (id INTEGER PRIMARY KEY, name TEXT, score REAL)"}});
  bridge.call(3, "plugin:sql|execute", statement_args(true, 0));

  RawSide raw(raw_file);
  raw.run(false);  // prepared once before timing, as the bridge's cache holds it already
  raw.run(true);
  const Rates select_pipelined = paired_rates(raw, bridge, false, selects, true);
  report("one-row SELECT, pipelined", select_pipelined.raw, select_pipelined.bridge);
  // Waiting for each answer is slower, so a quarter of the statements is used: 5000 by default,
  // 500 per round.
  const Rates select_round_trip = paired_rates(raw, bridge, false, selects / 4, false);
  report("one-row SELECT, round trip", select_round_trip.raw, select_round_trip.bridge);
  const Rates insert_pipelined = paired_rates(raw, bridge, true, inserts, true);
  report("INSERT, pipelined", insert_pipelined.raw, insert_pipelined.bridge);
  const Rates insert_round_trip = paired_rates(raw, bridge, true, inserts / 2, false);
  report("INSERT, round trip", insert_round_trip.raw, insert_round_trip.bridge);
  const double raw_select = select_round_trip.raw;
  const double round_trip = select_round_trip.bridge;
  // The verdict rests on the round-trip figures, not the pipelined ones. At 200000 raw and 50000
  // bridge statements per second the times are 5 and 20 us and the ratio 4.00, which is OVER;
  // exactly 3 is within.
  const double bridge_ratio = raw_select / round_trip;
  std::printf(
      "bridge, one-row query vs SQLite directly (Node's sqlbridge): %.2f (bound 3) %s; bridge "
      "%.1f us, SQLite %.1f us\n",
      bridge_ratio, bridge_ratio <= 3 ? "within" : "OVER", 1e6 / round_trip, 1e6 / raw_select);
  fs::remove_all(root);
  return 0;
}
