/*
 * Checks which paths the web page's file commands may touch. Reach comes from two sources: what
 * the user picked, recorded in the scope, and the application's own folders. reach_path answers
 * whether a path is reachable, and reach_write_target also says whether an existing file there may
 * be replaced. Links are judged by where they lead, so a picked folder does not open up what its
 * links point to.
 */
#include "host/core/file_reach.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "temp_dirs.h"

namespace tvh::host {
namespace {
namespace fs = std::filesystem;

class FileReachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(picked_folder());
    fs::create_directories(dirs.data_dir() / "backups");
    fs::create_directories(elsewhere());
    test::write_bytes(picked_folder() / "there.bin", {1});
    test::write_bytes(dirs.root() / "picked.bin", {2});
    test::write_bytes(elsewhere() / "secret", {3});
    // One link to a file and one to a folder, both leading out of the picked folder, since the two
    // are met at different points of a path.
    fs::create_symlink(elsewhere() / "secret", picked_folder() / "link");
    fs::create_symlink(elsewhere(), picked_folder() / "away");
    // The flag extends the pick to everything below the folder, including names that do not exist
    // yet; with false only that one path is allowed.
    scope.allow(picked_folder(), true);
    scope.allow(dirs.root() / "picked.bin", false);
    scope.allow(dirs.root() / "new-pick.bin", false);  // a save dialog's new name
  }

  fs::path picked_folder() const { return dirs.root() / "chosen"; }
  fs::path elsewhere() const { return dirs.root() / "elsewhere"; }

  test::TempDirs dirs;
  FsScope scope;
};

TEST_F(FileReachTest, OnlyPicksAndTheApplicationsFoldersAreReached) {
  // The last rows are malformed input: a relative path, an empty one, and one with a NUL inside.
  // The explicit length 8 keeps the bytes after the NUL, which a plain literal would lose.
  const std::vector<std::pair<std::string, bool>> cases = {
      {(dirs.root() / "picked.bin").string(), true},
      {(picked_folder() / "there.bin").string(), true},
      {(picked_folder() / "new" / "deeper.bin").string(), true},
      {(dirs.data_dir() / "backups").string(), true},
      {(dirs.config_dir() / "school.db").string(), true},
      {(elsewhere() / "secret").string(), false},
      {"/etc/passwd", false},
      {(dirs.root() / "other.bin").string(), false},
      // ".." is refused even where it would land inside.
      {(picked_folder() / ".." / "chosen" / "there.bin").string(), false},
      {(picked_folder() / ".." / ".." / "etc").string(), false},
      {(dirs.data_dir() / "backups" / ".." / ".." / "x").string(), false},
      // A link inside a picked folder leads out of it.
      {(picked_folder() / "away" / "secret").string(), false},
      {(picked_folder() / "link").string(), false},
      {"chosen/there.bin", false},
      {"", false},
      {std::string("/tmp/a\0b", 8), false},
  };
  for (const auto& [path, reached] : cases) {
    auto r = reach_path(scope, dirs.app_dirs(), path);
    EXPECT_EQ(r.ok(), reached) << path;
    if (!r.ok()) {
      // The path is repeated in the message as it was given, not in resolved form.
      EXPECT_EQ(r.error(), "forbidden path: " + path);
    }
  }
}

TEST_F(FileReachTest, AWriteReplacesOnlyThePickedFileAndNeverALink) {
  struct Case {
    fs::path path;
    std::optional<Existing> existing;  // nothing: refused
    std::string refusal;
  };
  // A file picked by name may be replaced, whether it exists yet or not. A name inside a picked
  // folder or an application folder gets the keeping form, so nobody agreed to lose what is there.
  // That is why there.bin, which exists and was reached only through its folder, is refused.
  const std::vector<Case> cases = {
      {dirs.root() / "picked.bin", Existing::replace, ""},
      {dirs.root() / "new-pick.bin", Existing::replace, ""},
      {picked_folder() / "fresh.bin", Existing::keep, ""},
      {dirs.data_dir() / "backups" / "s.tarvenbackup", Existing::keep, ""},
      {picked_folder() / "there.bin", std::nullopt,
       " already exists and was not chosen in a save dialog"},
      {picked_folder() / "link", std::nullopt, ""},
      {elsewhere() / "new.bin", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    auto r = reach_write_target(scope, dirs.app_dirs(), c.path.string());
    ASSERT_EQ(r.ok(), c.existing.has_value()) << c.path;
    if (r.ok()) {
      EXPECT_EQ(r->existing, *c.existing) << c.path;
      EXPECT_EQ(r->path, c.path);
    } else if (!c.refusal.empty()) {
      EXPECT_EQ(r.error(), "forbidden path: " + c.path.string() + c.refusal);
    }
  }
  // A link is refused as a link even when it is the picked name itself.
  fs::create_symlink(elsewhere() / "secret", dirs.root() / "picked-link");
  // The pick is recorded after the link exists, so the refusal comes from the link and not from a
  // missing pick.
  scope.allow(dirs.root() / "picked-link", false);
  auto link = reach_write_target(scope, dirs.app_dirs(), (dirs.root() / "picked-link").string());
  ASSERT_FALSE(link.ok());
  EXPECT_EQ(link.error(),
            "forbidden path: " + (dirs.root() / "picked-link").string() + " is a symbolic link");
}

}  // namespace
}  // namespace tvh::host
