/*
 * Checks that a file is written under a temporary name and only then published under its final
 * one. Existing::replace overwrites what is there, while Existing::keep leaves it alone and
 * reports target_exists as a successful result, so callers have to look at the value and not just
 * at ok(). The first test runs both forms over each starting state, and the later ones cover
 * discarding, file mode and publishing a file that already exists.
 */
#include "host/core/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "temp_dirs.h"

namespace tvh::host {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same here.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// by the next one.
void write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// One table over both forms: what is on disk before, what each form leaves behind.
TEST(DurableFile, BothFormsOverTheStatesATargetCanBeIn) {
  enum class Before { absent, present, crash_leftover, folder_unusable };
  struct Case {
    const char* name;
    Before before;
    Existing form;
    bool ok;
    // Left empty for the cases that fail, which have no publishing result to compare.
    std::optional<Published> published;
    std::string target_after;  // "" with folder_unusable: nothing there
  };
  // The length is given because the text has a NUL inside: 3 + 1 + 8 = 12 bytes. Without it the
  // string would stop at "new" and the test would not notice contents cut at the NUL.
  const std::string fresh = std::string("new\0contents", 12);
  const Case cases[] = {
      {"absent, replacing", Before::absent, Existing::replace, true, Published::placed, fresh},
      {"absent, never replacing", Before::absent, Existing::keep, true, Published::placed, fresh},
      {"present, replacing", Before::present, Existing::replace, true, Published::placed, fresh},
      {"present, never replacing", Before::present, Existing::keep, true, Published::target_exists,
       "old contents"},
      {"crash leftover, replacing", Before::crash_leftover, Existing::replace, true,
       Published::placed, fresh},
      {"crash leftover, never replacing", Before::crash_leftover, Existing::keep, true,
       Published::placed, fresh},
      {"folder unusable, replacing", Before::folder_unusable, Existing::replace, false,
       std::nullopt, ""},
      {"folder unusable, never replacing", Before::folder_unusable, Existing::keep, false,
       std::nullopt, ""},
  };
  for (const auto& c : cases) {
    test::TempDirs tmp;
    fs::path folder = tmp.root() / "folder";
    fs::create_directories(folder);
    fs::path target = folder / "record.bin";
    // Shaped like a temporary name for this target: hidden, with a random-looking middle part. A
    // new write must neither trip over it nor remove it.
    const std::string leftover_name = ".record.bin.0123456789ab.tmp";
    switch (c.before) {
      case Before::absent:
        break;
      case Before::present:
        write(target, "old contents");
        break;
      case Before::crash_leftover:
        // A temporary file of an earlier run that died before it could publish.
        write(folder / leftover_name, "half a file");
        break;
      case Before::folder_unusable:
        // A file where the folder should be: no new entry can be made in it (unlike a mode
        // of 0555, this holds for root as well).
        fs::remove(folder);
        write(folder, "not a folder");
        target = folder / "record.bin";
        break;
    }

    auto r = write_file_durably(target, bytes_of(fresh), c.form);
    ASSERT_EQ(r.ok(), c.ok) << c.name << ": " << (r.ok() ? "" : r.error());
    if (!c.ok) {
      EXPECT_EQ(r.error(), "Not a directory") << c.name;
      EXPECT_EQ(read(folder), "not a folder") << c.name;
      // The folder is a plain file in these cases, so the checks below, which list it, cannot run.
      continue;
    }
    EXPECT_EQ(*r, *c.published) << c.name;
    EXPECT_EQ(read(target), c.target_after) << c.name;
    // Nothing of this run is left beside the target; an older leftover is not touched.
    std::set<std::string> expected{"record.bin"};
    if (c.before == Before::crash_leftover) expected.insert(leftover_name);
    EXPECT_EQ(names_in(folder), expected) << c.name;
    if (c.before == Before::crash_leftover) {
      EXPECT_EQ(read(folder / leftover_name), "half a file") << c.name;
    }
  }
}

TEST(DurableFile, ADiscardedFileLeavesNothingAndTheModeFollowsTheUmask) {
  test::TempDirs tmp;
  const fs::path target = tmp.root() / "key";
  {
    auto file = DurableFile::create(target, 0600);
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_TRUE(file->write(bytes_of("secret")).ok());
    EXPECT_TRUE(fs::exists(file->temp_path()));
    // The temporary file sits in the target's own folder, because a rename or link only works
    // within one file system.
    EXPECT_EQ(file->temp_path().parent_path(), tmp.root());
  }
  EXPECT_TRUE(names_in(tmp.root()).empty());

  const mode_t old_mask = ::umask(022);
  auto written = write_file_durably(target, bytes_of("secret"), Existing::keep, 0666);
  ::umask(old_mask);
  ASSERT_TRUE(written.ok()) << written.error();
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The requested 0666 loses the bits of the umask 022, which leaves 0644.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(DurableFile, PublishingAnExistingFileNeverReplacesInTheKeepingForm) {
  test::TempDirs tmp;
  const fs::path part = tmp.root() / "report.pdf.part";
  const fs::path final_path = tmp.root() / "report.pdf";
  write(part, "copied bytes");
  write(final_path, "someone else's report");

  auto kept = publish_file_durably(part, final_path, Existing::keep);
  ASSERT_TRUE(kept.ok()) << kept.error();
  EXPECT_EQ(*kept, Published::target_exists);
  EXPECT_EQ(read(final_path), "someone else's report");
  // A refused publish leaves the source where it was, so the caller can try again under another
  // name, as the next step does.
  EXPECT_EQ(read(part), "copied bytes");

  const fs::path other = tmp.root() / "report (1).pdf";
  auto placed = publish_file_durably(part, other, Existing::keep);
  ASSERT_TRUE(placed.ok()) << placed.error();
  EXPECT_EQ(*placed, Published::placed);
  EXPECT_EQ(read(other), "copied bytes");
  EXPECT_FALSE(fs::exists(part));

  // The part file was moved away by the publish before, so even the replacing form fails, and it
  // does so because of the missing source.
  auto missing = publish_file_durably(part, final_path, Existing::replace);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "No such file or directory");
}

}  // namespace
}  // namespace tvh::host
