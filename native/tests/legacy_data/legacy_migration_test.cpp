/*
 * Runs the copy of the legacy config and data folders into the present ones inside a temporary
 * tree and checks what arrives. The tests lay out files with write, run migrate_dirs or
 * copy_missing, and read the result back. They pin these rules: existing files win, symbolic links
 * and EBWebView folders are left out, and one failing folder does not stop the other. The empty
 * marker file is written once everything has succeeded, and its presence turns later runs into
 * no-ops.
 */
#include "legacy_data/legacy_migration.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace tvh::legacy_data {
namespace {
namespace fs = std::filesystem;

// Makes the parent folders first, as ofstream does not. The stream is a temporary, so the file is
// closed when the statement ends.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// without throwing.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Migration : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tvh-legacy-XXXXXX";
    // mkdtemp fills in the X's in place, so the template has to be a writable array.
    root_ = mkdtemp(tmpl);
    dirs_.config_dir = root_ / "config" / "velmora.tarvenhall.admin";
    dirs_.data_dir = root_ / "data" / "velmora.tarvenhall.admin";
    // Both data folders are the same path here, which TheSameDataAndLocalDataFolderIsHandledOnce
    // relies on.
    dirs_.local_data_dir = dirs_.data_dir;
  }
  void TearDown() override { fs::remove_all(root_); }

  // migrate_dirs is given the new folders alone, so these names have to match the legacy paths it
  // derives from them.
  fs::path legacy_config() const { return root_ / "config" / "velmora.tarven.admin"; }
  fs::path legacy_data() const { return root_ / "data" / "velmora.tarven.admin"; }
  fs::path marker() const { return dirs_.data_dir / ".legacy-data-migrated"; }

  // Returns what was written to the error stream; an empty string means that no failure was
  // reported.
  std::string migrate() {
    std::ostringstream errors;
    migrate_dirs(dirs_, errors);
    return errors.str();
  }

  fs::path root_;
  host::AppDirs dirs_;
};

TEST_F(Migration, CopiesMissingFilesWithTheirPermissionsAndWritesTheMarker) {
  write(legacy_config() / "admin_school.db", "database");
  write(legacy_data() / "models" / "ggml-base.en.bin", "model");
  fs::permissions(legacy_config() / "admin_school.db",
                  fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(migrate(), "");
  EXPECT_EQ(read(dirs_.config_dir / "admin_school.db"), "database");
  EXPECT_EQ(read(dirs_.data_dir / "models" / "ggml-base.en.bin"), "model");
  EXPECT_EQ(fs::status(dirs_.config_dir / "admin_school.db").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::is_regular_file(marker()));
  EXPECT_EQ(fs::file_size(marker()), 0u);
  EXPECT_EQ(read(legacy_config() / "admin_school.db"), "database");  // the old file stays
}

TEST_F(Migration, AnExistingDestinationFileStaysUnchanged) {
  write(legacy_config() / "admin_school.db", "old contents");
  write(dirs_.config_dir / "admin_school.db", "new contents");
  EXPECT_EQ(migrate(), "");
  EXPECT_EQ(read(dirs_.config_dir / "admin_school.db"), "new contents");
}

TEST_F(Migration, SkipsEBWebViewAtAnyDepthButNotOtherCases) {
  write(legacy_data() / "EBWebView" / "Local State", "x");
  write(legacy_data() / "deep" / "er" / "EBWebView" / "cache", "x");
  // Differs from the skipped name in case alone, so the test needs a file system that tells the
  // two apart.
  write(legacy_data() / "ebwebview" / "kept", "kept");
  write(legacy_data() / "deep" / "er" / "file", "deep file");
  EXPECT_EQ(migrate(), "");
  EXPECT_FALSE(fs::exists(dirs_.data_dir / "EBWebView"));
  EXPECT_FALSE(fs::exists(dirs_.data_dir / "deep" / "er" / "EBWebView"));
  EXPECT_EQ(read(dirs_.data_dir / "ebwebview" / "kept"), "kept");
  EXPECT_EQ(read(dirs_.data_dir / "deep" / "er" / "file"), "deep file");
}

TEST_F(Migration, SkipsSymbolicLinks) {
  write(root_ / "outside" / "secret", "secret");
  write(legacy_config() / "real.db", "real");
  fs::create_directories(legacy_config());
  fs::create_symlink(root_ / "outside" / "secret", legacy_config() / "link-to-file");
  fs::create_directory_symlink(root_ / "outside", legacy_config() / "link-to-dir");
  EXPECT_EQ(migrate(), "");
  EXPECT_TRUE(fs::exists(dirs_.config_dir / "real.db"));
  // symlink_status does not follow the link, so a copied link would be noticed even if its target
  // were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dirs_.config_dir / "link-to-file")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dirs_.config_dir / "link-to-dir")));
}

TEST_F(Migration, WithTheMarkerPresentNothingIsCopied) {
  write(legacy_config() / "admin_school.db", "database");
  write(marker(), "");
  EXPECT_EQ(migrate(), "");
  // Writing the marker created the data folder but not this one, so its absence shows that no copy
  // was started.
  EXPECT_FALSE(fs::exists(dirs_.config_dir));
}

TEST_F(Migration, AMarkerFolderAlsoCountsAsDone) {
  write(legacy_config() / "admin_school.db", "database");
  fs::create_directories(marker());
  EXPECT_EQ(migrate(), "");
  EXPECT_FALSE(fs::exists(dirs_.config_dir));
}

TEST_F(Migration, WithoutLegacyFoldersOnlyTheMarkerIsWritten) {
  EXPECT_EQ(migrate(), "");
  EXPECT_TRUE(fs::exists(marker()));
  EXPECT_FALSE(fs::exists(dirs_.config_dir));
  std::vector<fs::path> in_data;
  for (const auto& e : fs::directory_iterator(dirs_.data_dir)) in_data.push_back(e.path());
  EXPECT_EQ(in_data, std::vector<fs::path>{marker()});
}

TEST_F(Migration, OneFailingFolderWritesOneLineAndNoMarker) {
  write(legacy_config() / "sub" / "a.db", "a");
  // A plain file where a folder is needed makes the copy fail even for root, whom denied
  // permissions would not stop.
  write(dirs_.config_dir / "sub", "a file where the folder should be");
  write(legacy_data() / "backups" / "b.bak", "b");
  const std::string errors = migrate();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_TRUE(errors.starts_with("[legacy_data] copying " + legacy_config().string() + " -> " +
                                 dirs_.config_dir.string() + " failed: "))
      << errors;
  EXPECT_EQ(read(dirs_.data_dir / "backups" / "b.bak"), "b");  // the other folder is complete
  EXPECT_FALSE(fs::exists(marker()));

  // The next start, with the obstacle gone, copies what is missing and finishes.
  fs::remove(dirs_.config_dir / "sub");
  EXPECT_EQ(migrate(), "");
  EXPECT_EQ(read(dirs_.config_dir / "sub" / "a.db"), "a");
  EXPECT_TRUE(fs::exists(marker()));
}

TEST_F(Migration, TheSameDataAndLocalDataFolderIsHandledOnce) {
  write(legacy_data() / "x", "x");
  write(dirs_.data_dir / "sub", "blocks the copy");
  write(legacy_data() / "sub" / "y", "y");
  // The failing copy makes a repeat visible: handling the shared folder twice would write the
  // error line twice.
  const std::string errors = migrate();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// A copy cut short (here by a file size limit, as a full disk would) must leave neither a
// truncated file under the real name nor its partial copy.
TEST_F(Migration, ACopyThatFailsPartWayLeavesNoTruncatedFile) {
  const std::string big(4 * 1024 * 1024, 'z');
  write(legacy_config() / "big.db", big);
  // The file size limit cannot be raised again without privilege, so a child process takes it and
  // the parent stays free to check and to copy again.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. With it ignored the
    // write fails instead, and copy_missing gets the chance to clean up and report.
    std::signal(SIGXFSZ, SIG_IGN);
    // 64 KiB against a file of 4 MiB: the copy can start but cannot finish.
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    auto r = copy_missing(legacy_config(), dirs_.config_dir);
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run or appear twice. Code 3 stands for an error that copy_missing returned.
    _exit(r.ok() ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // False if a signal ended the child, in which case there is no exit code to look at.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  std::vector<std::string> left;
  // Iterating throws if the folder is missing, so this also needs copy_missing to have created the
  // destination before the write failed.
  for (const auto& e : fs::directory_iterator(dirs_.config_dir))
    left.push_back(e.path().filename().string());
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(left.empty()) << left.front();

  // Without the limit the next run copies the whole file.
  ASSERT_TRUE(copy_missing(legacy_config(), dirs_.config_dir).ok());
  EXPECT_EQ(read(dirs_.config_dir / "big.db"), big);
}

}  // namespace
}  // namespace tvh::legacy_data
