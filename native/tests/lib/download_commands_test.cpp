#include <gtest/gtest.h>

#include "command_call.h"
#include "downloads/download_state.h"
#include "support/temp_dirs.h"

namespace tvh::app {
namespace {
namespace fs = std::filesystem;

class DownloadCommandsTest : public ::testing::Test {
 protected:
  test::TempDirs dirs;
  test::FakeApp app;
  std::shared_ptr<downloads::DownloadManagerState> state =
      std::make_shared<downloads::DownloadManagerState>();
  fs::path source = dirs.root() / "src.bin";

  void SetUp() override {
    ASSERT_TRUE(app.state().manage(state, "DownloadManagerState").ok());
    test::write_bytes(source, test::pattern_bytes(3 << 20));
  }
  Result<Json> run(const std::string& command, Json args) {
    auto c = send(app, command, std::move(args));
    EXPECT_TRUE(c->handled) << command;
    return c->answer.wait();
  }
};

TEST_F(DownloadCommandsTest, StartAnswersWithTheOutcomeOfTheRun) {
  const std::string dest = (dirs.root() / "copy.bin").string();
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
  std::lock_guard lock(state->mutex);
  EXPECT_TRUE(state->downloads.empty());
}

TEST_F(DownloadCommandsTest, PauseAndCancelOfUnknownIdsAnswerNullInline) {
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
  auto a = send(app, "start_download",
                {{"downloadId", "a"},
                 {"sourcePath", source.string()},
                 {"destPath", (dirs.root() / "a.bin").string()}});
  auto b = send(app, "start_download",
                {{"downloadId", "b"},
                 {"sourcePath", source.string()},
                 {"destPath", (dirs.root() / "b.bin").string()}});
  const auto& ra = a->answer.wait();
  const auto& rb = b->answer.wait();
  ASSERT_TRUE(ra.ok() && rb.ok());
  EXPECT_EQ((*ra)["path"], (dirs.root() / "a.bin").string());
  EXPECT_EQ((*rb)["path"], (dirs.root() / "b.bin").string());
}

}  // namespace
}  // namespace tvh::app
