// The build tool that packs the web build: what it writes for the program to serve, and what it
// refuses without writing anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "host/core/asset_table.h"
#include "temp_dirs.h"

namespace fs = std::filesystem;
using tvh::test::read_bytes;
using tvh::test::TempDirs;
using tvh::test::write_bytes;

namespace {

// The string_view stops at the first NUL byte of a literal, so the contents given here must not
// contain one.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

// A test gets a fresh web folder, output folder and icon under its own TempDirs root. run() starts
// the tool as a separate process, and unpacked() reads back what it wrote, so a test judges exit
// status and files rather than internal calls.
class AssetGen : public testing::Test {
 protected:
  void SetUp() override {
    write_bytes(web() / "index.html",
                bytes("<!doctype html><html><head><title>T</title></head><body></body></html>"));
    // The distinct 15-byte tail after 20000 equal bytes makes the file 20015 bytes long and shows
    // up a result that was cut short.
    write_bytes(web() / "static" / "app.js", bytes(std::string(20000, 'x') + "console.log(1);"));
    write_bytes(icon(), bytes("\x89PNG fake icon"));
    fs::create_directories(out());
  }
  fs::path web() const { return dirs_.root() / "web"; }
  fs::path out() const { return dirs_.root() / "out"; }
  fs::path icon() const { return dirs_.root() / "icon.png"; }

  // The options go into the shell command unquoted, so the shell splits them into words and strips
  // the quotes a test puts round one. The paths are quoted here, and the tool's output is dropped.
  int run(const std::string& options) const {
    const std::string command = std::string(TVH_ASSET_GEN) + " " + options + " '" + web().string() +
                                "' '" + out().string() + "' '" + icon().string() +
                                "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system() answers a wait status, not an exit code, so it has to be unpacked before it can be
    // compared with 1 or 2. A shell that did not exit normally, or could not be started, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // One packed file back from assets.bin through the generated table.
  std::string unpacked(const std::string& path) const {
    const auto table = read_bytes(out() / "embedded_assets.cpp");
    const std::string text(table.begin(), table.end());
    // The groups capture the offset into the blob, the packed length and the size handed to the
    // decompressor. The path is used as a pattern, so its dots match any character.
    const std::regex row("\\{\"" + path + "\", tvh_assets_blob \\+ (\\d+), (\\d+), (\\d+)\\}");
    std::smatch m;
    // Failures come back as text in angle brackets, so the caller's EXPECT_EQ prints which step
    // went wrong.
    if (!std::regex_search(text, m, row)) return "<not in the table>";
    const auto blob = read_bytes(out() / "assets.bin");
    const auto back = tvh::host::brotli_decompress(blob.data() + std::stoul(m[1]), std::stoul(m[2]),
                                                   std::stoul(m[3]));
    if (!back.ok()) return "<" + back.error() + ">";
    return {back->begin(), back->end()};
  }

  TempDirs dirs_;
};

TEST_F(AssetGen, PacksEveryFileAsItIsWithoutOptions) {
  ASSERT_EQ(run(""), 0);
  EXPECT_EQ(unpacked("/index.html"),
            "<!doctype html><html><head><title>T</title></head><body></body></html>");
  EXPECT_EQ(unpacked("/static/app.js"), std::string(20000, 'x') + "console.log(1);");
}

TEST_F(AssetGen, MarksOnlyTheStartPageAtAFastQuality) {
  // The value splits at its first equals sign: the name is tvh-automation and the content is
  // idle-lock-ms=300000. The tag is expected directly after the opening head tag.
  ASSERT_EQ(run("--quality 1 --page-meta tvh-automation=idle-lock-ms=300000"), 0);
  EXPECT_EQ(unpacked("/index.html"),
            "<!doctype html><html><head><meta name=\"tvh-automation\" "
            "content=\"idle-lock-ms=300000\" /><title>T</title></head><body></body></html>");
  EXPECT_EQ(unpacked("/static/app.js"), std::string(20000, 'x') + "console.log(1);");
}

TEST_F(AssetGen, RefusesBadOptionsAndWritesNothing) {
  // The inner single quotes are for the shell: without them the double quote would stay open and
  // the angle brackets would be redirections.
  for (const std::string options :
       {"--quality 12", "--quality fast", "--page-meta novalue", "--page-meta 'a\"b=c'",
        "--page-meta 'a=<script>'", "--page-meta =x"}) {
    EXPECT_EQ(run(options), 2) << options;
    EXPECT_FALSE(fs::exists(out() / "assets.bin")) << options;
  }
}

TEST_F(AssetGen, AStartPageWithoutAHeadCannotBeMarked) {
  write_bytes(web() / "index.html", bytes("<p>no head</p>"));
  EXPECT_EQ(run("--page-meta tvh-automation=idle-lock-ms=1"), 1);
  EXPECT_FALSE(fs::exists(out() / "assets.bin"));
  // The same page packs without options, so the missing head matters just for the marking. Its
  // status 1 also differs from the 2 given for bad options.
  EXPECT_EQ(run(""), 0);
}

}  // namespace
