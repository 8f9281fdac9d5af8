/*
 * Checks the bookkeeping that decides whether a copy may run and which file it writes. begin and
 * begin_resume hand out the arguments for a run, and pause_download and cancel_download act on the
 * stored entry. No data is copied here: a test plays the driver by clearing the running flag
 * itself. Entries live in one shared state under its mutex, and an entry holds its destination
 * even while it is stopped.
 */
#include "downloads/download_registry.h"

#include <gtest/gtest.h>

#include "support/temp_dirs.h"

namespace tvh::downloads {
namespace {
namespace fs = std::filesystem;

class RegistryTest : public ::testing::Test {
 protected:
  test::TempDirs dirs;
  DownloadManagerState state;
  fs::path source = dirs.root() / "source.bin";
  fs::path out = dirs.root() / "out";

  void SetUp() override {
    test::write_bytes(source, test::pattern_bytes(1000));
    fs::create_directories(out);
  }
  Result<CopyArgs> start(const std::string& id, const fs::path& dest) {
    return begin(state, source.string(), dest.string(), id);
  }
  // What the driver does when a run stops paused.
  void stop(const std::string& id) {
    std::lock_guard lock(state.mutex);
    // Just the running flag changes: the entry, its pause and cancel flags and its part file stay
    // as a paused run would leave them.
    state.downloads.at(id).running = false;
  }
};

TEST_F(RegistryTest, NewCopyIsRegisteredRunningWithItsPartFile) {
  auto args = start("a", out / "report.pdf");
  ASSERT_TRUE(args.ok()) << args.error();
  EXPECT_EQ(args->final_path, out / "report.pdf");
  EXPECT_EQ(args->part_path, out / "report.pdf.part");
  EXPECT_EQ(args->total_bytes, 1000u);
  EXPECT_EQ(args->source_path, source.string());
  std::lock_guard lock(state.mutex);
  const auto& handle = state.downloads.at("a");
  EXPECT_TRUE(handle.running);
  // The run and the registration share one pair of flags.
  EXPECT_EQ(handle.copy.pause.get(), args->pause.get());
  // With separate flags, a pause or cancel made through the registry would not reach the run.
  EXPECT_EQ(handle.copy.cancel.get(), args->cancel.get());
}

TEST_F(RegistryTest, ExistingDestinationGetsTheNextFreeName) {
  test::write_bytes(out / "report.pdf", {1});
  test::write_bytes(out / "report (1).pdf", {1});
  auto args = start("a", out / "report.pdf");
  ASSERT_TRUE(args.ok());
  // Both the plain name and number 1 are taken, so the count goes on to 2, placed before the
  // extension.
  EXPECT_EQ(args->final_path, out / "report (2).pdf");
  EXPECT_EQ(args->part_path, out / "report (2).pdf.part");
}

TEST_F(RegistryTest, OneWriterPerDestination) {
  ASSERT_TRUE(start("a", out / "x.txt").ok());
  // x.txt is not on disk yet, but it is the final path of copy a. The request is refused, not
  // moved to a numbered name.
  auto second = start("b", out / "x.txt");
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error(), "Another download is already writing to that destination.");
  stop("a");  // paused registrations still own their destination
  second = start("b", out / "x.txt");
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error(), "Another download is already writing to that destination.");
}

TEST_F(RegistryTest, ANameAnotherCopyWillFinishUnderIsNotHandedOutTwice) {
  // Since the file exists, neither copy ends up with x.txt itself, and the rule of one writer per
  // destination does not refuse the second.
  test::write_bytes(out / "x.txt", {1});
  auto first = start("a", out / "x.txt");
  auto second = start("b", out / "x.txt");
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first->final_path, out / "x (1).txt");
  // Nothing has been finished as x (1).txt yet, so the choice must also take account of copies
  // still in progress.
  EXPECT_EQ(second->final_path, out / "x (2).txt");
  EXPECT_NE(first->part_path, second->part_path);
}

TEST_F(RegistryTest, AtMostFourRunningPausedOnesDoNotCount) {
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(start("d" + std::to_string(i), out / ("f" + std::to_string(i))).ok()) << i;
  }
  auto fifth = start("d4", out / "f4");
  ASSERT_FALSE(fifth.ok());
  EXPECT_EQ(fifth.error(), "Too many downloads are already running — try again once one finishes.");
  {
    // The block releases the lock before the next call that works on the same state.
    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.downloads.count("d4"), 0u);  // a refusal registers nothing
  }
  stop("d0");
  // Three were left running after d0 stopped, and this makes four again. Resuming d0 would be the
  // fifth, so the limit holds for resumes as well.
  ASSERT_TRUE(start("d4", out / "f4").ok());
  auto resumed = begin_resume(state, "d0");
  ASSERT_FALSE(resumed.ok());
  EXPECT_EQ(resumed.error(),
            "Too many downloads are already running — try again once one finishes.");
}

TEST_F(RegistryTest, RunningIdIsRefusedStoppedIdIsReusedAsStored) {
  auto first = start("a", out / "x.txt");
  ASSERT_TRUE(first.ok());
  // The id decides, so another destination does not help while the copy is running.
  auto again = start("a", out / "y.txt");
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error(), "This download is already running.");
  auto resumed = begin_resume(state, "a");
  ASSERT_FALSE(resumed.ok());
  EXPECT_EQ(resumed.error(), "This download is already running.");

  stop("a");
  // Leftovers of an earlier stop. They must be cleared on reuse, or the new run would stop as soon
  // as it looked at them.
  first->pause->store(true);
  first->cancel->store(true);
  // The source given here is not used, so the stored source, destination and size come back.
  auto reused = begin(state, "/elsewhere", (out / "y.txt").string(), "a");
  ASSERT_TRUE(reused.ok());
  EXPECT_EQ(reused->final_path, out / "x.txt");
  EXPECT_EQ(reused->source_path, source.string());
  EXPECT_EQ(reused->total_bytes, 1000u);
  EXPECT_FALSE(reused->pause->load());
  EXPECT_FALSE(reused->cancel->load());
}

TEST_F(RegistryTest, UnreadableSourceNamesIt) {
  const std::string missing = (dirs.root() / "missing.bin").string();
  auto r = begin(state, missing, (out / "x").string(), "a");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Could not read source file " + missing + ": No such file or directory");
  std::lock_guard lock(state.mutex);
  // The source is checked before anything is registered, so a failed start leaves no entry that
  // would block the id.
  EXPECT_TRUE(state.downloads.empty());
}

TEST_F(RegistryTest, UnknownIdsArePauseAndCancelNoOpsAndCannotResume) {
  ASSERT_TRUE(start("a", out / "x").ok());
  pause_download(state, "nope");
  cancel_download(state, "nope");
  {
    std::lock_guard lock(state.mutex);
    ASSERT_EQ(state.downloads.size(), 1u);
    EXPECT_FALSE(state.downloads.at("a").copy.pause->load());
    EXPECT_FALSE(state.downloads.at("a").copy.cancel->load());
  }
  auto r = begin_resume(state, "nope");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "This download can no longer be found — start a new one.");
}

TEST_F(RegistryTest, CancelOfAStoppedCopyRemovesItAndItsPartFile) {
  auto args = start("a", out / "x");
  ASSERT_TRUE(args.ok());
  test::write_bytes(args->part_path, {1, 2, 3});
  stop("a");
  // With no run to react to a flag, cancel removes the entry and the part file at once.
  cancel_download(state, "a");
  EXPECT_FALSE(fs::exists(args->part_path));
  auto r = begin_resume(state, "a");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "This download can no longer be found — start a new one.");
  // Both the id and the destination are free again after the cancel.
  EXPECT_TRUE(start("a", out / "x").ok());
}

TEST_F(RegistryTest, CancelOfARunningCopyOnlySetsItsFlag) {
  auto args = start("a", out / "x");
  ASSERT_TRUE(args.ok());
  test::write_bytes(args->part_path, {1});
  pause_download(state, "a");
  cancel_download(state, "a");
  EXPECT_TRUE(args->pause->load());
  EXPECT_TRUE(args->cancel->load());
  // The run may still be writing to the part file, so deleting it and dropping the entry are left
  // to the run.
  EXPECT_TRUE(fs::exists(args->part_path));
  std::lock_guard lock(state.mutex);
  EXPECT_EQ(state.downloads.count("a"), 1u);
}

TEST_F(RegistryTest, APartFileThisCopyDidNotCreateIsNeverUsedNorDeleted) {
  // A part file from before a restart (possibly of another file), or the user's own file.
  const auto foreign = test::pattern_bytes(600, 77);
  // x itself does not exist; the part file alone is enough to make the name count as taken.
  test::write_bytes(out / "x.part", foreign);
  auto args = start("new", out / "x");
  ASSERT_TRUE(args.ok());
  // The copy goes to the next free name, whose part file it creates itself.
  EXPECT_EQ(args->final_path, out / "x (1)");
  EXPECT_EQ(args->part_path, out / "x (1).part");
  EXPECT_TRUE(fs::exists(args->part_path));
  stop("new");
  // Cancelling deletes the part file recorded in the entry, so the foreign one must come through
  // unchanged.
  cancel_download(state, "new");
  EXPECT_FALSE(fs::exists(args->part_path));
  EXPECT_EQ(test::read_bytes(out / "x.part"), foreign);
}

}  // namespace
}  // namespace tvh::downloads
