/*
 * Checks which paths the fs plugin's `read_file` and `write_file` accept, what they return and
 * what they leave on disk. The fixture builds a small tree, initialises the plugin and then grants
 * one folder and one file directly on the scope held in the app's state, where in use a dialog
 * would do it. Tests go through `read` and `write` and look at the disk with `slurp`, so a refusal
 * is checked by its effect as well as its message. The last test covers the Base64 functions that
 * carry file contents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/base64.h"
#include "host/core/fs_scope.h"
#include "host/plugins/fs/fs_plugin.h"
#include "plugin_call.h"

namespace tvh::test {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// Reads in binary mode, so bytes come back unchanged. A file that cannot be opened gives an empty
// string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string b64(std::string_view s) {
  return host::base64_encode(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

class FsPluginTest : public ::testing::Test {
 protected:
  FsPluginTest() : app_(dirs_under(tmp_.path())), plugin_(host::make_fs_plugin()) {
    root_ = fs::canonical(tmp_.path());
    fs::create_directories(root_ / "picked" / "sub");
    fs::create_directories(root_ / "outside");
    std::ofstream(root_ / "picked" / "sub" / "grades.csv") << "a,b\n1,2\n";
    std::ofstream(root_ / "outside" / "secret.txt") << "secret";
    std::ofstream(root_ / "single.txt") << "single";
    std::ofstream(root_ / "sibling.txt") << "sibling";
    // Both links sit inside the granted folder but lead out of it, so a check on the path's text
    // alone would let them through.
    fs::create_symlink(root_ / "outside", root_ / "picked" / "link-out");
    fs::create_symlink(root_ / "outside" / "secret.txt", root_ / "picked" / "secret-link.txt");
    plugin_->init(app_);
    scope_ = host::fs_scope(app_.state());
    // True extends the grant to everything below the folder, such as `sub/grades.csv`; the single
    // file is granted with false.
    scope_->allow(root_ / "picked", true);
    scope_->allow(root_ / "single.txt", false);
  }

  Result<Json> read(const std::string& path) {
    return call_plugin(*plugin_, app_, "read_file", {{"path", path}});
  }
  Result<Json> write(const std::string& path, const std::string& data) {
    return call_plugin(*plugin_, app_, "write_file", {{"path", path}, {"data", data}});
  }

  TempDir tmp_;
  FakeApp app_;
  std::unique_ptr<host::Plugin> plugin_;
  std::shared_ptr<host::FsScope> scope_;
  fs::path root_;
};

TEST_F(FsPluginTest, ReadsPickedFilesAndFilesInsidePickedFoldersAsBase64) {
  auto inside = read((root_ / "picked" / "sub" / "grades.csv").string());
  ASSERT_TRUE(inside.ok()) << inside.error();
  EXPECT_EQ(*inside, b64("a,b\n1,2\n"));
  auto single = read((root_ / "single.txt").string());
  ASSERT_TRUE(single.ok()) << single.error();
  EXPECT_EQ(*single, b64("single"));
}

// Each path is tried for reading and for writing. The error must repeat the path as it was sent,
// not its resolved form: `picked/../outside/secret.txt` is reported with the `..` still in it.
TEST_F(FsPluginTest, RefusesEverythingOutsideTheScope) {
  const std::string r = root_.string();
  for (const std::string& path : {
           r + "/sibling.txt",                    // next to a picked file
           r + "/picked/../outside/secret.txt",   // climbs out with ..
           r + "/picked/sub/../../sibling.txt",   // climbs out from deeper
           r + "/picked/link-out/secret.txt",     // a folder link out of the picked folder
           r + "/picked/secret-link.txt",         // a file link out of the picked folder
           r + "/pickedx/file",                   // a name that only starts like the folder
           std::string("picked/sub/grades.csv"),  // relative
           std::string("/etc/passwd"),
           std::string(""),
       }) {
    auto result = read(path);
    ASSERT_FALSE(result.ok()) << path;
    EXPECT_EQ(result.error(), "forbidden path: " + path);
    auto written = write(path, b64("x"));
    ASSERT_FALSE(written.ok()) << path;
    EXPECT_EQ(written.error(), "forbidden path: " + path);
  }
  // A refused write must also have left the files it pointed at untouched.
  EXPECT_EQ(slurp(root_ / "outside" / "secret.txt"), "secret");
  EXPECT_EQ(slurp(root_ / "sibling.txt"), "sibling");
}

TEST_F(FsPluginTest, WritesWholeFilesInsideTheScope) {
  const auto target = root_ / "picked" / "report.pdf";
  // The length is given because the text holds a zero byte: 4 for `%PDF`, 1 for the zero, 1 for
  // `\xff` and 7 for ` binary` make 13. Without it the string would end after 4.
  const std::string bytes("%PDF\0\xff binary", 13);
  auto written = write(target.string(), b64(bytes));
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(*written, nullptr);
  EXPECT_EQ(slurp(target), bytes);
  // Replacing keeps the file's permissions and leaves no temporary file behind.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(write(target.string(), b64("second")).ok());
  EXPECT_EQ(slurp(target), "second");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Counts direct children only, so `grades.csv` inside `sub` is not included. A leftover
  // temporary file would make it 5.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_ / "picked")) ++entries;
  EXPECT_EQ(entries, 4u);  // sub, link-out, secret-link.txt, report.pdf
}

TEST_F(FsPluginTest, BadInputChangesNothing) {
  const auto target = root_ / "single.txt";
  auto bad = write(target.string(), "not base64!");
  ASSERT_FALSE(bad.ok());
  EXPECT_THAT(bad.error(), StartsWith("invalid Base64"));
  // The text has to be decoded before the file is opened for writing, or the old content would be
  // lost here.
  EXPECT_EQ(slurp(target), "single");
  // This path lies inside the granted folder, so it passes the scope check and fails at the write
  // itself: missing parent folders are not created.
  auto missing_folder = write((root_ / "picked" / "nope" / "x.txt").string(), b64("x"));
  ASSERT_FALSE(missing_folder.ok());
  EXPECT_THAT(missing_folder.error(), StartsWith("could not write"));
  // A folder in scope is not forbidden, but it cannot be read as a file.
  auto folder = read((root_ / "picked" / "sub").string());
  ASSERT_FALSE(folder.ok());
  EXPECT_THAT(folder.error(), StartsWith("could not read"));
  auto no_data = call_plugin(*plugin_, app_, "write_file", {{"path", target.string()}});
  ASSERT_FALSE(no_data.ok());
  EXPECT_EQ(no_data.error(),
            "invalid args `data` for command `plugin:fs|write_file`: command plugin:fs|write_file "
            "missing required key data");
}

TEST_F(FsPluginTest, NothingIsAllowedBeforeADialogPickedIt) {
  TempDir other;
  // A second app has its own state, so the grants made by the fixture do not reach it, even though
  // the same file is readable there.
  FakeApp fresh(dirs_under(other.path()));
  auto plugin = host::make_fs_plugin();
  plugin->init(fresh);
  const std::string path = (root_ / "single.txt").string();
  auto r = call_plugin(*plugin, fresh, "read_file", {{"path", path}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "forbidden path: " + path);
}

TEST(Base64, RoundTripsAndRefusesMalformedText) {
  // Lengths 0 to 4 cover every remainder of a division by three, and so each amount of padding.
  // The last sample holds bytes that are not text.
  for (const std::string& s :
       {std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("foob"),
        std::string("\0\x01\xfe\xff", 4)}) {
    const std::string text = b64(s);
    auto back = host::base64_decode(text);
    ASSERT_TRUE(back.ok()) << text;
    EXPECT_EQ(std::string(back->begin(), back->end()), s);
  }
  // Four bytes are one full group, `Zm9v`, and one left over, which takes two characters and two
  // padding signs.
  EXPECT_EQ(b64("foob"), "Zm9vYg==");
  // In turn: a length that is no multiple of four, padding before data, too much padding, a
  // trailing newline, a whole group of padding, and a space.
  for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v\n", "Zm9v====", "Zm 9"})
    EXPECT_FALSE(host::base64_decode(bad).ok()) << bad;
}

}  // namespace
}  // namespace tvh::test
