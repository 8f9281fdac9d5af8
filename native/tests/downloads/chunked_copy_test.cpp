/*
 * Checks a file copy that can be paused, resumed and cancelled, from its registration to the final
 * rename. start_download and resume_download run the copy in chunks into a part file, send
 * progress events through the fake app and answer through a callback, which the fixture turns into
 * a blocking call. Pause and cancel requests are made from inside a progress event, so they land
 * at a known byte. The registry state is shared by these calls and decides whether an id can be
 * resumed afterwards.
 */
#include "downloads/chunked_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <atomic>
#include <future>

#include "downloads/copy_driver.h"
#include "downloads/download_registry.h"
#include "fake_app.h"
#include "support/temp_dirs.h"

namespace tvh::downloads {
namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// One chunk of the copy is this size, so a progress event at 3 * MiB means that three chunks have
// been written.
constexpr std::uint64_t MiB = 1 << 20;

// A clock that moves on by `step` each time it is read.
struct SteppingClock {
  // Shared, so that the function handed to the copy and the object kept by the test see the same
  // time. Atomic, because the copy may read it on another thread.
  std::shared_ptr<std::atomic<std::int64_t>> ms = std::make_shared<std::atomic<std::int64_t>>(0);
  std::int64_t step;
  explicit SteppingClock(std::int64_t step_ms) : step(step_ms) {}
  std::function<Clock::time_point()> fn() const {
    return [ms = ms, step = step] {
      // fetch_add returns the value before the addition, so the step is added again: a step of 20
      // gives 20, 40, 60. current() then equals the last time handed out and does not move the
      // clock.
      return Clock::time_point(milliseconds(ms->fetch_add(step) + step));
    };
  }
  std::int64_t current() const { return ms->load(); }
};

struct Notification {
  std::string title, body;
};

class CopyTest : public ::testing::Test {
 protected:
  // Must stay above source and out, whose initial values call it; members are built in the order
  // of their declaration.
  test::TempDirs dirs;
  test::FakeApp app;
  std::shared_ptr<DownloadManagerState> state = std::make_shared<DownloadManagerState>();
  fs::path source = dirs.root() / "snapshot.tarvenbackup";
  fs::path out = dirs.root() / "out";
  std::mutex notes_mutex;
  std::vector<Notification> notes;

  void SetUp() override { fs::create_directories(out); }

  std::vector<std::uint8_t> put_source(std::size_t n, std::uint32_t seed = 1) {
    auto bytes = test::pattern_bytes(n, seed);
    test::write_bytes(source, bytes);
    return bytes;
  }
  CopyServices services(std::function<Clock::time_point()> now = Clock::now) {
    return CopyServices{[this](const std::string& t, const std::string& b) {
                          // The notification may come from the thread that runs the copy, so the
                          // list is filled under a lock.
                          std::lock_guard lock(notes_mutex);
                          notes.push_back({t, b});
                        },
                        std::move(now)};
  }
  Result<DownloadOutcome> start(const std::string& id, const fs::path& dest, CopyServices s) {
    std::promise<Result<DownloadOutcome>> p;
    // The callback must run exactly once for each run: with no answer the wait below would not
    // end, and a second set_value would throw.
    start_download(app, state, id, source.string(), dest.string(), std::move(s),
                   [&](Result<DownloadOutcome> r) { p.set_value(std::move(r)); });
    return p.get_future().get();
  }
  Result<DownloadOutcome> resume(const std::string& id, CopyServices s) {
    std::promise<Result<DownloadOutcome>> p;
    resume_download(app, state, id, std::move(s),
                    [&](Result<DownloadOutcome> r) { p.set_value(std::move(r)); });
    return p.get_future().get();
  }
  // Meant to be read after start or resume has returned, when the run sends no more events.
  std::vector<std::uint64_t> copied_in_events() const {
    std::vector<std::uint64_t> v;
    for (const auto& [name, payload] : app.emitted) {
      v.push_back(payload["bytesCopied"].get<std::uint64_t>());
    }
    return v;
  }
  bool registered(const std::string& id) {
    std::lock_guard lock(state->mutex);
    return state->downloads.count(id) > 0;
  }
  bool running(const std::string& id) {
    std::lock_guard lock(state->mutex);
    // at() throws for an unknown id, so tests check registered() first where the entry could be
    // gone.
    return state->downloads.at(id).running;
  }
  // Sets a flag of `id` from the page's side once the copy has reported `at_bytes`.
  void when_copied(const std::string& id, std::uint64_t at_bytes,
                   std::function<void(DownloadManagerState&, const std::string&)> action) {
    // The hook runs inside the emit call, between two chunks, which makes the stopping point
    // exact. The fired flag is held by pointer because the lambda's own copies are constant and
    // std::function may copy it; it limits the action to one call. Setting a hook replaces the one
    // before it.
    app.on_emit = [=, this, fired = std::make_shared<bool>(false)](std::string_view,
                                                                   const Json& payload) {
      if (!*fired && payload["bytesCopied"].get<std::uint64_t>() >= at_bytes) {
        *fired = true;
        action(*state, id);
      }
    };
  }
};

TEST_F(CopyTest, CompletedCopyIsIdenticalAndAnnounced) {
  // The extra 123 bytes make the last chunk a short one.
  const auto data = put_source(5 * MiB + 123);
  auto r = start("d1", out / "copy.bin", services());
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(to_json(*r), (Json{{"status", "completed"},
                               {"path", (out / "copy.bin").string()},
                               {"bytesCopied", data.size()},
                               {"totalBytes", data.size()}}));
  EXPECT_EQ(test::read_bytes(out / "copy.bin"), data);
  // The part file was renamed and not copied, so just the finished file is left.
  EXPECT_EQ(test::names_in(out), std::vector<std::string>{"copy.bin"});
  // A completed copy gives up its id, unlike a paused or failed one.
  EXPECT_FALSE(registered("d1"));
  ASSERT_FALSE(app.emitted.empty());
  EXPECT_EQ(app.emitted.back().first, "download-progress");
  EXPECT_EQ(
      app.emitted.back().second,
      (Json{{"downloadId", "d1"}, {"bytesCopied", data.size()}, {"totalBytes", data.size()}}));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "Download complete");
  EXPECT_EQ(notes[0].body, "copy.bin");
}

TEST_F(CopyTest, EmptySourceSendsOneEventAndCompletes) {
  put_source(0);
  auto r = start("d1", out / "empty", services());
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->status, CopyExit::completed);
  // With no chunk to report, the one event is the final one, with 0 of 0 bytes.
  EXPECT_EQ(copied_in_events(), std::vector<std::uint64_t>{0});
  EXPECT_EQ(app.emitted.at(0).second["totalBytes"], 0);
  EXPECT_TRUE(fs::exists(out / "empty"));
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(CopyTest, ProgressIsThrottledTo150MsPerCopyPlusAFinalEvent) {
  put_source(40 * MiB);
  // Times are multiples of 20 ms, so the shortest gap that satisfies the limit of 150 is 160.
  SteppingClock clock(20);
  std::vector<std::int64_t> sent_at;
  app.on_emit = [&](std::string_view, const Json&) { sent_at.push_back(clock.current()); };
  auto r = start("d1", out / "c", services(clock.fn()));
  ASSERT_TRUE(r.ok());
  const auto copied = copied_in_events();
  // Three events are the fewest for which the loop below checks a gap.
  ASSERT_GE(copied.size(), 3u);
  EXPECT_LT(copied.size(), 40u);  // not one per chunk
  // The last event is left out because it is sent at the end of the copy whatever time has passed.
  // Writing i + 1 < size() also avoids size() - 1, which would wrap round on an empty list.
  for (std::size_t i = 1; i + 1 < sent_at.size(); ++i) {
    EXPECT_GE(sent_at[i] - sent_at[i - 1], 150) << i;
    EXPECT_GT(copied[i], copied[i - 1]) << i;
  }
  EXPECT_EQ(copied.back(), 40 * MiB);
}

TEST_F(CopyTest, RealClockEventsAreAtLeast150MsApart) {
  put_source(64 * MiB);
  std::vector<Clock::time_point> sent_at;
  app.on_emit = [&](std::string_view, const Json&) { sent_at.push_back(Clock::now()); };
  auto r = start("d1", out / "c", services());
  ASSERT_TRUE(r.ok());
  // The number of events depends on the speed of the disk, so the gaps are checked and not the
  // count.
  for (std::size_t i = 1; i + 1 < sent_at.size(); ++i) {
    EXPECT_GE(sent_at[i] - sent_at[i - 1], milliseconds(150)) << i;
  }
  EXPECT_EQ(app.emitted.back().second["bytesCopied"], 64 * MiB);
}

TEST_F(CopyTest, PauseThenResumeGivesAnIdenticalFile) {
  const auto data = put_source(8 * MiB + 5);
  // A step of 200 ms is above the limit of 150, so no event is held back and the hook sees each
  // chunk.
  SteppingClock clock(200);  // every chunk reports
  when_copied("d1", 3 * MiB, [](auto& s, const auto& id) { pause_download(s, id); });
  auto paused = start("d1", out / "c.bin", services(clock.fn()));
  ASSERT_TRUE(paused.ok()) << paused.error();
  EXPECT_EQ(paused->status, CopyExit::paused);
  // The pause lands before the next read: exactly three chunks are in the part file.
  EXPECT_EQ(paused->bytes_copied, 3 * MiB);
  EXPECT_EQ(fs::file_size(out / "c.bin.part"), 3 * MiB);
  // A paused copy keeps its registration but gives up its running slot, which is what lets it be
  // resumed.
  EXPECT_TRUE(registered("d1"));
  EXPECT_FALSE(running("d1"));

  app.on_emit = nullptr;
  // Cleared so that the first entry read below belongs to the resumed run.
  app.emitted.clear();
  auto done = resume("d1", services(clock.fn()));
  ASSERT_TRUE(done.ok()) << done.error();
  EXPECT_EQ(done->status, CopyExit::completed);
  // The three chunks on disk plus one new one; a copy started from zero would report 1 MiB first.
  EXPECT_EQ(copied_in_events().front(), 4 * MiB);
  EXPECT_EQ(test::read_bytes(out / "c.bin"), data);
  EXPECT_FALSE(fs::exists(out / "c.bin.part"));
}

TEST_F(CopyTest, StartingAPausedIdResumesTheStoredCopy) {
  const auto data = put_source(3 * MiB);
  SteppingClock clock(200);
  when_copied("d1", 1 * MiB, [](auto& s, const auto& id) { pause_download(s, id); });
  ASSERT_EQ(start("d1", out / "a.bin", services(clock.fn()))->status, CopyExit::paused);
  app.on_emit = nullptr;
  // The id is known and stopped, so the destination given here is ignored in favour of the stored
  // one.
  auto done = start("d1", out / "ignored.bin", services(clock.fn()));
  ASSERT_TRUE(done.ok());
  EXPECT_EQ(done->path, out / "a.bin");
  EXPECT_EQ(test::read_bytes(out / "a.bin"), data);
  EXPECT_FALSE(fs::exists(out / "ignored.bin"));
}

TEST_F(CopyTest, CancelDuringARunDeletesThePartFile) {
  put_source(6 * MiB);
  SteppingClock clock(200);
  when_copied("d1", 2 * MiB, [](auto& s, const auto& id) { cancel_download(s, id); });
  auto r = start("d1", out / "c", services(clock.fn()));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(to_json(*r)["status"], "cancelled");
  // Zero although 2 MiB had been written, because the part file is deleted with the cancelled
  // copy.
  EXPECT_EQ(r->bytes_copied, 0u);
  EXPECT_EQ(r->total_bytes, 6 * MiB);
  EXPECT_TRUE(test::names_in(out).empty());
  EXPECT_FALSE(registered("d1"));
  EXPECT_EQ(copied_in_events().back(), 2 * MiB);  // no event after the stop
}

TEST_F(CopyTest, PauseFollowedByCancelEndsCancelled) {
  put_source(4 * MiB);
  SteppingClock clock(200);
  // Both flags are set before the copy looks at them again, so this fixes which one wins: a cancel
  // must not leave a paused copy behind.
  when_copied("d1", 1 * MiB, [](auto& s, const auto& id) {
    pause_download(s, id);
    cancel_download(s, id);
  });
  auto r = start("d1", out / "c", services(clock.fn()));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->status, CopyExit::cancelled);
  EXPECT_TRUE(test::names_in(out).empty());
  EXPECT_FALSE(registered("d1"));
}

TEST_F(CopyTest, CancelWhilePausedRemovesItAndResumeCannotFindIt) {
  put_source(3 * MiB);
  SteppingClock clock(200);
  when_copied("d1", 1 * MiB, [](auto& s, const auto& id) { pause_download(s, id); });
  ASSERT_EQ(start("d1", out / "c", services(clock.fn()))->status, CopyExit::paused);
  ASSERT_TRUE(fs::exists(out / "c.part"));
  // No run is left to notice a flag here, so the call itself has to delete the part file and the
  // registration.
  cancel_download(*state, "d1");
  EXPECT_FALSE(fs::exists(out / "c.part"));
  auto r = resume("d1", services());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "This download can no longer be found — start a new one.");
}

TEST_F(CopyTest, ChangedOrVanishedSourceIsRefusedOnResume) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string text;
    bool part_kept;
  };
  // Once the source has changed, the part file holds bytes of the old content and is deleted. When
  // the source is gone the part file is kept.
  const std::vector<Case> cases = {
      {"shrunk", [](const fs::path& p) { fs::resize_file(p, 100); },
       "The file this download was copying has changed since it started.", false},
      {"grown", [](const fs::path& p) { fs::resize_file(p, 4 * MiB); },
       "The file this download was copying has changed since it started.", false},
      {"same size, rewritten",
       [](const fs::path& p) {
         test::write_bytes(p, test::pattern_bytes(3 * MiB, 99));
         // The size stays at 3 MiB, so it cannot reveal the change. The time is set far ahead so
         // that it differs from the first one however quickly the test runs.
         struct utimbuf later {
           2000000000, 2000000000
         };
         ::utime(p.c_str(), &later);
       },
       "The file this download was copying has changed since it started.", false},
      {"deleted", [](const fs::path& p) { fs::remove(p); },
       "The file this download was copying no longer exists (it may have been pruned).", true},
  };
  for (const auto& c : cases) {
    // Writes the full source again, since the previous case changed it. Each case has its own id
    // and destination, because a refused copy stays registered.
    put_source(3 * MiB);
    SteppingClock clock(200);
    const std::string id = c.name;
    when_copied(id, 1 * MiB, [](auto& s, const auto& i) { pause_download(s, i); });
    ASSERT_EQ(start(id, out / id, services(clock.fn()))->status, CopyExit::paused) << c.name;
    app.on_emit = nullptr;
    c.change(source);
    auto r = resume(id, services());
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error(), c.text) << c.name;
    EXPECT_EQ(fs::exists(out / (id + ".part")), c.part_kept) << c.name;
    EXPECT_TRUE(registered(id)) << c.name;
    EXPECT_FALSE(running(id)) << c.name;
    EXPECT_FALSE(fs::exists(out / id)) << c.name;
  }
}

TEST_F(CopyTest, PartFileStatesAtTheStart) {
  const auto data = put_source(2 * MiB + 7);
  // Complete already: nothing is copied, only the final event, flush and rename.
  auto full = begin(*state, source.string(), (out / "full").string(), "full");
  ASSERT_TRUE(full.ok());
  // Calling begin and drive separately leaves a gap between registration and copying, in which the
  // test can fill the part file.
  test::write_bytes(full->part_path, data);
  std::promise<Result<DownloadOutcome>> p1;
  drive(app, state, "full", *full, services(), [&](auto r) { p1.set_value(std::move(r)); });
  ASSERT_TRUE(p1.get_future().get().ok());
  EXPECT_EQ(copied_in_events(), std::vector<std::uint64_t>{data.size()});
  EXPECT_EQ(test::read_bytes(out / "full"), data);

  // Larger than the source: thrown away, the copy starts again from zero.
  app.emitted.clear();
  auto big = begin(*state, source.string(), (out / "big").string(), "big");
  ASSERT_TRUE(big.ok());
  // A different seed, so any byte kept from the oversized part file would show in the comparison
  // below.
  test::write_bytes(big->part_path, test::pattern_bytes(3 * MiB, 5));
  std::promise<Result<DownloadOutcome>> p2;
  drive(app, state, "big", *big, services(), [&](auto r) { p2.set_value(std::move(r)); });
  ASSERT_TRUE(p2.get_future().get().ok());
  EXPECT_EQ(test::read_bytes(out / "big"), data);
}

TEST_F(CopyTest, FinishingNeverReplacesAFileThatAppearedMeanwhile) {
  const auto data = put_source(3 * MiB);
  SteppingClock clock(200);
  // The name was free when the copy was registered, so the clash can be found only when the copy
  // finishes.
  when_copied("d1", 1 * MiB,
              [this](auto&, const auto&) { test::write_bytes(out / "report.pdf", {42}); });
  auto r = start("d1", out / "report.pdf", services(clock.fn()));
  ASSERT_TRUE(r.ok()) << r.error();
  // The outcome and the notification both carry the name really used, not the one asked for.
  EXPECT_EQ(r->path, out / "report (1).pdf");
  EXPECT_EQ(test::read_bytes(out / "report.pdf"), std::vector<std::uint8_t>{42});
  EXPECT_EQ(test::read_bytes(out / "report (1).pdf"), data);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].body, "report (1).pdf");
}

TEST_F(CopyTest, AbnormalEndAnswersAndFreesTheRunningSlot) {
  const auto data = put_source(3 * MiB);
  auto calls = std::make_shared<std::atomic<int>>(0);
  auto failing_clock = [calls]() -> Clock::time_point {
    // fetch_add returns the old count, so it is the third reading that throws. The counter is
    // shared because std::function may copy the clock.
    if (calls->fetch_add(1) == 2) throw std::runtime_error("clock exploded");
    return Clock::now();
  };
  auto r = start("d1", out / "c", services(failing_clock));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "The copy task ended abnormally: clock exploded");
  ASSERT_TRUE(registered("d1"));
  // If the slot stayed taken after an exception, the resume below would be refused as already
  // running.
  EXPECT_FALSE(running("d1"));
  auto again = resume("d1", services());
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(test::read_bytes(out / "c"), data);
}

TEST_F(CopyTest, FailureWithATextKeepsTheRegistrationStopped) {
  put_source(MiB);
  // The part file's folder does not exist.
  auto r = start("d1", out / "missing-folder" / "c", services());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Could not open destination file: No such file or directory");
  // A failed copy stays registered but stopped, so its id can still be resumed or cancelled.
  ASSERT_TRUE(registered("d1"));
  EXPECT_FALSE(running("d1"));
}

}  // namespace
}  // namespace tvh::downloads
