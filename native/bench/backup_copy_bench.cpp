// Export and import of a 256 MiB database and a 1 GiB copy through the resumable copier,
// each against `cp` of the same file in the same run. Prints times and ratios.
//
//   backup_copy_bench [work-folder]   (default: a fresh folder under /tmp, removed at the end)
// BENCH_BACKUP_MIB, BENCH_COPY_MIB and BENCH_ROUNDS change the sizes (256, 1024) and the
// rounds (3); the smoke run of `make test` makes them small.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "backup/passphrase_backup.h"
#include "downloads/copy_driver.h"
#include "host/core/app_handle.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::uint64_t MiB = 1 << 20;
int rounds = 3;

// A whole number from the environment, or `fallback` when unset; anything else below 1 stops.
std::uint64_t env_count(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  // An empty variable counts as unset, so `BENCH_ROUNDS=` still gives the fallback.
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // `end` stops at the first character that is not part of the number, so "12x" leaves it on "x"
  // and is refused, and "abc" never moves it. "0" parses cleanly and is refused by the second
  // test.
  if (*end != '\0' || value < 1) {
    std::fprintf(stderr, "%s must be a whole number above 0, not \"%s\"\n", name, text);
    std::exit(2);
  }
  return value;
}

// The host that `start_download` is given. Events and channel messages are dropped, so the timings
// hold no delivery cost.
class BenchApp final : public tvh::host::AppHandle {
 public:
  const tvh::host::AppDirs& dirs() const override { return dirs_; }
  tvh::host::StateRegistry& state() override { return state_; }
  tvh::host::ThreadPool& workers() override { return workers_; }
  tvh::host::ThreadPool& blocking() override { return blocking_; }
  void emit(std::string_view, const tvh::Json&) override {}
  void send_channel(std::string_view, const tvh::Json&) override {}

 private:
  tvh::host::AppDirs dirs_;
  tvh::host::StateRegistry state_;
  tvh::host::ThreadPool workers_{"bench-workers", 1};
  tvh::host::ThreadPool blocking_{"bench-blocking", 1};
};

// Fills the file with xorshift output from a fixed seed: the same bytes on every run, with no
// repetition that would make copying or encrypting them unusually cheap. One block is refilled for
// each MiB, and the last write is cut to what is left of `size`.
void write_pattern(const fs::path& path, std::uint64_t size, bool sqlite_header) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::vector<char> block(MiB);
  // Must not be zero: the shifts and xors below would then yield zero forever.
  std::uint64_t x = 88172645463325252ull;
  for (std::uint64_t done = 0; done < size; done += block.size()) {
    for (auto& c : block) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      c = static_cast<char>(x);
    }
    // Sixteen bytes are the 15 characters and the terminating zero, which together form SQLite's
    // file signature. Only the first block gets it, after the pattern is made, so nothing
    // overwrites it.
    if (done == 0 && sqlite_header) std::memcpy(block.data(), "SQLite format 3", 16);
    out.write(block.data(),
              static_cast<std::streamsize>(std::min<std::uint64_t>(MiB, size - done)));
  }
}

double seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Best of a few rounds: the least disturbed measurement of each side.
double best_of(const std::function<void()>& prepare, const std::function<void()>& work) {
  // Larger than any real time, so the first round replaces it.
  double best = 1e300;
  for (int i = 0; i < rounds; ++i) {
    // Runs outside the clock, so deleting the previous round's output is not counted.
    prepare();
    best = std::min(best, seconds(work));
  }
  return best;
}

// `flush` adds `sync <file>`: the copier and the backups flush their output to disk before
// they answer, plain `cp` does not.
void run_cp(const fs::path& from, const fs::path& to, bool flush = false) {
  std::string cmd = "cp '" + from.string() + "' '" + to.string() + "'";
  if (flush) cmd += " && sync '" + to.string() + "'";
  // `system` waits for the shell, so the measured time includes starting the shell and the
  // commands. With `&&`, a failure of either `cp` or `sync` ends up here.
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "cp failed\n");
    std::exit(1);
  }
}

void check(const tvh::Result<void>& r, const char* what) {
  if (!r) {
    std::fprintf(stderr, "%s failed: %s\n", what, r.error().c_str());
    std::exit(1);
  }
}

// Ratios above 1 mean slower than `cp`: 1.5 s against 1.0 s and 1.2 s prints 1.50 and 1.25.
void report(const char* name, double t, double cp, double cp_sync) {
  std::printf("%-34s %8.3f s   ratio vs cp %.2f   vs cp+sync %.2f\n", name, t, t / cp, t / cp_sync);
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t db_mib = env_count("BENCH_BACKUP_MIB", 256);
  const std::uint64_t copy_mib = env_count("BENCH_COPY_MIB", 1024);
  // Set before the first `best_of`, which reads it on each call.
  rounds = static_cast<int>(env_count("BENCH_ROUNDS", 3));
  fs::path root;
  bool remove_root = false;
  if (argc > 1) {
    root = argv[1];
    fs::create_directories(root);
  } else {
    std::string pattern = "/tmp/tvh-backup-bench-XXXXXX";
    // Replaces the X's in the string's own buffer, so `pattern` holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data())) return 1;
    root = pattern;
    remove_root = true;
  }
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  // The variables set above and `dirs` below name the same folders under `root`, so a lookup
  // through either stays inside the work folder.
  const fs::path config = root / "config" / "velmora.tarvenhall.admin";
  fs::create_directories(config);
  const tvh::host::AppDirs dirs{config, root / "data" / "velmora.tarvenhall.admin",
                                root / "data" / "velmora.tarvenhall.admin"};

  // Backups: a database of db_mib.
  const fs::path db = config / "bench.db";
  const fs::path backup = root / "bench.tarvenbackup";
  const fs::path db_copy = root / "bench-copy.db";
  write_pattern(db, db_mib * MiB, true);
  const double cp_db = best_of([&] { fs::remove(db_copy); }, [&] { run_cp(db, db_copy); });
  const double cp_db_sync =
      best_of([&] { fs::remove(db_copy); }, [&] { run_cp(db, db_copy, true); });
  // The last round's backup is left in place, because the import below reads it.
  const double export_t = best_of(
      [&] { fs::remove(backup); },
      [&] {
        check(tvh::backup::export_backup(dirs, "benchmark passphrase", backup.string(), "bench"),
              "export");
      });
  // Nothing to prepare: every round imports the same backup file. This has to follow the export
  // and come before the backup is removed.
  const double import_t = best_of(
      [] {},
      [&] {
        check(tvh::backup::import_backup(dirs, "benchmark passphrase", backup.string(), "bench"),
              "import");
      });
  std::printf("%llu MiB database\n", static_cast<unsigned long long>(db_mib));
  std::printf("%-34s %8.3f s\n", "cp", cp_db);
  std::printf("%-34s %8.3f s\n", "cp + sync", cp_db_sync);
  report("export_backup (PBKDF2 + AES-GCM)", export_t, cp_db, cp_db_sync);
  report("import_backup (+ swap-in)", import_t, cp_db, cp_db_sync);
  for (const auto& [what, t] : {std::pair{"export", export_t}, std::pair{"import", import_t}}) {
    // Judged against `cp` with `sync`, since the backups flush too. With 0.8 s for `cp` and
    // `sync`, an export of 1.2 s gives 1.50 and is within, while 1.8 s gives 2.25 and is OVER.
    // Exactly 2 is still within, and the verdict does not change the exit code.
    const double backup_ratio = t / cp_db_sync;
    std::printf(
        "backup %s of %llu MiB vs cp + sync (native): %.2f (bound 2) %s; "
        "%.3f s, cp + sync %.3f s\n",
        what, static_cast<unsigned long long>(db_mib), backup_ratio,
        backup_ratio <= 2 ? "within" : "OVER", t, cp_db_sync);
  }
  // Gives the disk space back before the larger source file and its two copies are written.
  fs::remove(db);
  fs::remove(db_copy);
  fs::remove(backup);

  // Copier: a file of copy_mib.
  const fs::path source = root / "source.bin";
  const fs::path cp_dest = root / "cp-dest.bin";
  const fs::path copy_dest = root / "copier-dest.bin";
  write_pattern(source, copy_mib * MiB, false);
  BenchApp app;
  auto state = std::make_shared<tvh::downloads::DownloadManagerState>();
  // Numbers the downloads bench-0, bench-1 and so on, because all rounds share one `state` and
  // each needs its own id.
  int round = 0;
  const double cp_big = best_of([&] { fs::remove(cp_dest); }, [&] { run_cp(source, cp_dest); });
  const double cp_big_sync =
      best_of([&] { fs::remove(cp_dest); }, [&] { run_cp(source, cp_dest, true); });
  const double copier =
      best_of([&] { fs::remove(copy_dest); },
              [&] {
                // Turns the completion callback into a blocking wait. The callback holds a
                // reference to this local promise, which stays alive because `get()` does not
                // return until the result is set.
                std::promise<tvh::Result<tvh::downloads::DownloadOutcome>> done;
                tvh::downloads::start_download(app, state, "bench-" + std::to_string(round++),
                                               source.string(), copy_dest.string(), {},
                                               [&](auto r) { done.set_value(std::move(r)); });
                auto r = done.get_future().get();
                if (!r) {
                  std::fprintf(stderr, "copy failed: %s\n", r.error().c_str());
                  std::exit(1);
                }
              });
  std::printf("%llu MiB copy\n", static_cast<unsigned long long>(copy_mib));
  std::printf("%-34s %8.3f s\n", "cp", cp_big);
  std::printf("%-34s %8.3f s\n", "cp + sync", cp_big_sync);
  report("copier (1 MiB chunks, fsync)", copier, cp_big, cp_big_sync);

  // A folder named by the caller may hold other things, so there only the benchmark's own files
  // are deleted.
  if (remove_root)
    fs::remove_all(root);
  else {
    fs::remove(source);
    fs::remove(cp_dest);
    fs::remove(copy_dest);
  }
  return 0;
}
