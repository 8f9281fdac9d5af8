/*
 * Sends commands to the path plugin and compares its answers with fixed results. Directory lookups
 * are checked against the app's own directories, and the rest is work on path text: none of the
 * sample paths is created on disk.
 */
#include <gtest/gtest.h>

#include "host/plugins/path/path_plugin.h"
#include "plugin_call.h"

namespace tvh::test {
namespace {

// `tmp_` comes before `app_`, whose directories are built from it.
class PathPluginTest : public ::testing::Test {
 protected:
  PathPluginTest() : app_(dirs_under(tmp_.path())), plugin_(host::make_path_plugin()) {
    plugin_->init(app_);
  }
  // Runs a command that should succeed. A failure is reported with its arguments and gives JSON
  // null, so the caller's comparison fails too instead of reading a missing value.
  Json ok(const std::string& command, Json args) {
    auto r = call_plugin(*plugin_, app_, command, args);
    EXPECT_TRUE(r.ok()) << command << " " << args.dump() << ": " << (r.ok() ? "" : r.error());
    return r.ok() ? *r : Json();
  }
  TempDir tmp_;
  FakeApp app_;
  std::unique_ptr<host::Plugin> plugin_;
};

TEST_F(PathPluginTest, ResolvesTheApplicationDirectories) {
  EXPECT_EQ(ok("resolve_directory", {{"directory", "AppData"}}), app_.dirs().data_dir.string());
  EXPECT_EQ(ok("resolve_directory", {{"directory", "AppConfig"}}), app_.dirs().config_dir.string());
  // An optional `path` is appended to the directory; `backups` need not exist.
  EXPECT_EQ(ok("resolve_directory", {{"directory", "AppData"}, {"path", "backups"}}),
            (app_.dirs().data_dir / "backups").string());
  auto unknown = call_plugin(*plugin_, app_, "resolve_directory", {{"directory", "Nowhere"}});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "unknown base directory \"Nowhere\"");
}

TEST_F(PathPluginTest, PathArithmetic) {
  struct Case {
    const char* command;
    Json args;
    Json expected;
  };
  // Joining also normalises: `a/`, `./b` and `../c` give `a/b/../c`, which is `a/c`. A later
  // absolute part discards what came before it, and an empty list gives `.`. At the root `..` has
  // nowhere to go, so `/../x` is `/x`, while a relative `../x/..` keeps its first `..`. A leading
  // dot does not start an extension, so `.profile` has none.
  const Case cases[] = {
      {"join", {{"paths", {"/data/app", "backups", "x.tvhbak"}}}, "/data/app/backups/x.tvhbak"},
      {"join", {{"paths", {"a/", "./b", "../c"}}}, "a/c"},
      {"join", {{"paths", {"a", "/abs", "b"}}}, "/abs/b"},
      {"join", {{"paths", Json::array()}}, "."},
      {"normalize", {{"path", "/a//b/./c/../d/"}}, "/a/b/d"},
      {"normalize", {{"path", "/../x"}}, "/x"},
      {"normalize", {{"path", "../x/.."}}, ".."},
      {"dirname", {{"path", "/a/b/c.txt"}}, "/a/b"},
      {"dirname", {{"path", "/a"}}, "/"},
      {"dirname", {{"path", "c.txt"}}, "."},
      {"basename", {{"path", "/a/b/c.txt"}}, "c.txt"},
      {"basename", {{"path", "/a/b/c.txt"}, {"ext", ".txt"}}, "c"},
      {"basename", {{"path", "/a/b/"}}, "b"},
      {"extname", {{"path", "/a/report.final.pdf"}}, "pdf"},
      {"extname", {{"path", "/a/.profile"}}, ""},
      {"is_absolute", {{"path", "/a"}}, true},
      {"is_absolute", {{"path", "a/b"}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.command, c.args), c.expected) << c.args.dump();
  auto resolved = ok("resolve", {{"paths", {"x", "y"}}});
  ASSERT_TRUE(resolved.is_string());
  // Only the shape is checked, an absolute path ending in the given parts, because what precedes
  // them is not fixed by the test.
  EXPECT_EQ(resolved.get<std::string>().front(), '/');
  EXPECT_TRUE(resolved.get<std::string>().ends_with("/x/y"));
}

TEST_F(PathPluginTest, BadArgumentsAndUnknownCommands) {
  // One element that is not text makes the whole list invalid; it is neither converted nor
  // skipped.
  auto r = call_plugin(*plugin_, app_, "join", {{"paths", {"a", 1}}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "invalid args `paths` for command `plugin:path|join`: expected a list of texts");
  host::Invocation inv{"plugin:path|exists", Json::object(), host::Responder([](Result<Json>) {}),
                       std::nullopt};
  EXPECT_FALSE(plugin_->handle("exists", inv, app_));
}

}  // namespace
}  // namespace tvh::test
