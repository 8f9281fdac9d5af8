/*
 * Runs the download commands through the real command table and compares the copied files with
 * their sources. The fixture registers a DownloadManagerState with the app and keeps a pointer to
 * it, so tests can also check which downloads were recorded. It grants one source file and one
 * destination folder, and the tests then try paths inside and outside those grants. Copies run on
 * workers, so shared state is read under its mutex.
 */
#include <gtest/gtest.h>

#include "command_call.h"
#include "downloads/download_state.h"
#include "host/core/fs_scope.h"
#include "support/temp_dirs.h"

namespace tvh::app {
namespace {
namespace fs = std::filesystem;

class DownloadCommandsTest : public ::testing::Test {
 protected:
  test::TempDirs dirs;
  test::FakeApp app{dirs.app_dirs()};
  std::shared_ptr<downloads::DownloadManagerState> state =
      std::make_shared<downloads::DownloadManagerState>();
  // Members are initialised in declaration order, so dirs must stay above app, source and chosen,
  // which are all built from it.
  fs::path source = dirs.root() / "src.bin";
  fs::path chosen = dirs.root() / "chosen";

  void SetUp() override {
    // The app and the test share one object, so what the commands record is visible through the
    // fixture's own pointer. It has to be registered before a command looks it up.
    ASSERT_TRUE(app.state().manage(state, "DownloadManagerState").ok());
    // 3 << 20 is 3,145,728 bytes, the size the first test expects in both byte counts of the
    // answer.
    test::write_bytes(source, test::pattern_bytes(3 << 20));
    fs::create_directories(chosen);
    // The user picked the source file and the folder the copies go to.
    host::fs_scope(app.state())->allow(source, false);
    host::fs_scope(app.state())->allow(chosen, true);
  }
  Result<Json> run(const std::string& command, Json args) {
    auto c = send(app, command, std::move(args));
    EXPECT_TRUE(c->handled) << command;
    return c->answer.wait();
  }
};

TEST_F(DownloadCommandsTest, StartAnswersWithTheOutcomeOfTheRun) {
  const std::string dest = (chosen / "copy.bin").string();
  auto r = run("start_download",
               {{"downloadId", "d1"}, {"sourcePath", source.string()}, {"destPath", dest}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, (Json{{"status", "completed"},
                      {"path", dest},
                      {"bytesCopied", 3 << 20},
                      {"totalBytes", 3 << 20}}));
  EXPECT_EQ(test::read_bytes(dest), test::read_bytes(source));
}

TEST_F(DownloadCommandsTest, MissingDestinationIsRefusedByTheDecoder) {
  auto r = run("start_download", {{"downloadId", "d1"}, {"sourcePath", source.string()}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "invalid args `destPath` for command `start_download`: command start_download "
            "missing required key destPath");
  // The decoder refused the call before the copy was registered, so the map must be empty.
  std::lock_guard lock(state->mutex);
  EXPECT_TRUE(state->downloads.empty());
}

TEST_F(DownloadCommandsTest, PauseAndCancelOfUnknownIdsAnswerNullInline) {
  // An id nobody started is no error for these two commands, whereas resume_download rejects it.
  // Both answer on the calling thread.
  for (const char* command : {"pause_download", "cancel_download"}) {
    auto c = send(app, command, {{"downloadId", "nobody"}});
    ASSERT_TRUE(c->handled);
    const auto& r = c->answer.wait();
    ASSERT_TRUE(r.ok()) << command;
    EXPECT_EQ(*r, nullptr);
    EXPECT_EQ(c->answer.thread, std::this_thread::get_id()) << command;
  }
}

TEST_F(DownloadCommandsTest, ResumeOfAnUnknownIdGivesItsText) {
  auto r = run("resume_download", {{"downloadId", "gone"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "This download can no longer be found — start a new one.");
}

TEST_F(DownloadCommandsTest, TwoStartsInFlightEachGetTheirOwnAnswer) {
  // Both calls are sent before either is waited for, so the copies may overlap; the paths in the
  // answers show that each caller got its own result.
  auto a = send(app, "start_download",
                {{"downloadId", "a"},
                 {"sourcePath", source.string()},
                 {"destPath", (chosen / "a.bin").string()}});
  auto b = send(app, "start_download",
                {{"downloadId", "b"},
                 {"sourcePath", source.string()},
                 {"destPath", (chosen / "b.bin").string()}});
  const auto& ra = a->answer.wait();
  const auto& rb = b->answer.wait();
  ASSERT_TRUE(ra.ok() && rb.ok());
  EXPECT_EQ((*ra)["path"], (chosen / "a.bin").string());
  EXPECT_EQ((*rb)["path"], (chosen / "b.bin").string());
}

TEST_F(DownloadCommandsTest, CopiesReadAndWriteOnlyPickedPathsAndTheApplicationsFolders) {
  const fs::path elsewhere = dirs.root() / "elsewhere";
  test::write_bytes(elsewhere / "secret", {5, 5});
  fs::create_symlink(elsewhere / "secret", chosen / "link.bin");
  // The target does not exist, so a check that looks only at existing files would miss it, and
  // writing through the link would create "dangling" outside the picked folder.
  fs::create_symlink(elsewhere / "dangling", chosen / "dangling.bin");
  // The first two pairs have a forbidden source and a permitted destination folder. The other five
  // use the picked source with a destination that escapes directly, through "..", through a link,
  // or by being relative.
  const std::vector<std::pair<fs::path, fs::path>> refused = {
      {"/etc/passwd", chosen / "passwd"},
      {elsewhere / "secret", chosen / "secret"},
      {source, elsewhere / "copy.bin"},
      {source, chosen / ".." / "elsewhere" / "copy.bin"},
      {source, chosen / "link.bin"},
      {source, chosen / "dangling.bin"},
      {source, "copy.bin"},
  };
  int n = 0;
  for (const auto& [from, to] : refused) {
    // The counter gives every attempt its own id, r1 to r7, so no refusal can come from an id
    // already in use.
    auto r = run("start_download", {{"downloadId", "r" + std::to_string(++n)},
                                    {"sourcePath", from.string()},
                                    {"destPath", to.string()}});
    ASSERT_FALSE(r.ok()) << from << " -> " << to;
    EXPECT_EQ(r.error().rfind("forbidden path: ", 0), 0u) << r.error();
  }
  // Exact listings catch stray files on both sides: a copy through the dangling link would show up
  // here as an extra name in "elsewhere".
  EXPECT_EQ(test::names_in(elsewhere), std::vector<std::string>{"secret"});
  EXPECT_EQ(test::names_in(chosen), (std::vector<std::string>{"dangling.bin", "link.bin"}));
  {
    // The inner block releases the mutex before the next command is sent; holding it while waiting
    // could block a worker that needs it.
    std::lock_guard lock(state->mutex);
    EXPECT_TRUE(state->downloads.empty());
  }

  // A snapshot in the application's own data folder copies into the picked folder.
  const fs::path snapshot = dirs.data_dir() / "backups" / "s-1.tarvenbackup";
  // This source was not picked; lying in the application's data folder is enough for reading,
  // while the destination relies on the picked folder.
  test::write_bytes(snapshot, test::pattern_bytes(1000, 3));
  auto copied = run("start_download", {{"downloadId", "ok"},
                                       {"sourcePath", snapshot.string()},
                                       {"destPath", (chosen / "s-1.tarvenbackup").string()}});
  ASSERT_TRUE(copied.ok()) << copied.error();
  EXPECT_EQ(test::read_bytes(chosen / "s-1.tarvenbackup"), test::read_bytes(snapshot));
}

}  // namespace
}  // namespace tvh::app
