/*
 * Checks which plugin commands the generated permission set grants, and to which callers. A call
 * is judged on its key together with its origin, meaning the window and whether the page is local,
 * so the same key can pass for one caller and fail for another. The remaining tests cover two
 * helpers: the test that tells plugin commands from application commands, and the glob matcher for
 * window patterns.
 */
#include "host/core/acl.h"

#include <gtest/gtest.h>

#include "permission_set.h"

namespace tvh::host {
namespace {

const CallOrigin kMainLocal{"main", "main", PageContext::Local};

TEST(PermissionSet, HoldsExactlyTheGrantedKeys) {
  auto keys = config::permission_set().allowed_keys();
  // The exact count makes any added or removed grant fail here, so a change to the set has to be
  // made in both places.
  EXPECT_EQ(keys.size(), 113u);
  for (const auto& k : keys) EXPECT_TRUE(k.starts_with("plugin:")) << k;
}

TEST(PermissionSet, ChecksEachCall) {
  const auto set = config::permission_set();
  struct Case {
    const char* key;
    CallOrigin origin;
    bool allowed;
  };
  // Granted keys come first, then refusals. The last two rows show that keys are compared exactly:
  // a different letter case or one trailing space is enough to be refused.
  const Case cases[] = {
      {"plugin:sql|execute", kMainLocal, true},
      {"plugin:sql|load", kMainLocal, true},
      {"plugin:sql|select", kMainLocal, true},
      {"plugin:sql|close", kMainLocal, true},
      {"plugin:sql|execute_batch", kMainLocal, true},
      {"plugin:sql|set_aside", kMainLocal, true},
      {"plugin:event|listen", kMainLocal, true},
      {"plugin:event|unlisten", kMainLocal, true},
      {"plugin:dialog|open", kMainLocal, true},
      {"plugin:dialog|save", kMainLocal, true},
      {"plugin:fs|read_file", kMainLocal, true},
      {"plugin:fs|write_file", kMainLocal, true},
      {"plugin:path|resolve_directory", kMainLocal, true},
      {"plugin:updater|download_and_install", kMainLocal, true},
      {"plugin:process|restart", kMainLocal, true},
      {"plugin:notification|is_permission_granted", kMainLocal, true},
      {"plugin:window|title", kMainLocal, true},
      // A page loaded from a remote URL gets nothing, even in window "main".
      {"plugin:sql|execute", {"main", "main", PageContext::Remote}, false},
      // Another window gets nothing.
      {"plugin:sql|execute", {"other", "other", PageContext::Local}, false},
      // Installed plugins' commands outside the set.
      {"plugin:dialog|message", kMainLocal, false},
      {"plugin:dialog|ask", kMainLocal, false},
      {"plugin:dialog|confirm", kMainLocal, false},
      {"plugin:fs|remove", kMainLocal, false},
      {"plugin:fs|copy_file", kMainLocal, false},
      {"plugin:fs|read_dir", kMainLocal, false},
      {"plugin:window|set_title", kMainLocal, false},
      {"plugin:window|set_size", kMainLocal, false},
      {"plugin:opener|open_path", kMainLocal, false},
      {"plugin:SQL|execute", kMainLocal, false},
      {"plugin:sql|execute ", kMainLocal, false},
  };
  for (const auto& c : cases) {
    auto r = set.check(c.key, c.origin);
    EXPECT_EQ(r.ok(), c.allowed) << c.key << " from " << c.origin.window_label;
    if (!r.ok()) {
      // The refusal has the same text whether the key or the origin was the reason, so it does not
      // tell the caller which one failed.
      EXPECT_EQ(r.error(), std::string("Command ") + c.key + " not allowed by ACL");
    }
  }
}

TEST(PermissionSet, ApplicationCommandsAreNotPluginCommands) {
  EXPECT_FALSE(is_plugin_command("start_download"));
  EXPECT_FALSE(is_plugin_command("create_rotating_backup"));
  EXPECT_TRUE(is_plugin_command("plugin:sql|execute"));
}

// A pattern must cover the whole label, so "main" does not match "main2". "?" stands for exactly
// one character, which is why "m?in" rejects "mn". In "a*b*c" the stars take "xx" and "yy" from
// "axxbyyc", while "axxbyy" has no final "c" to match.
TEST(GlobMatch, MatchesWindowPatterns) {
  EXPECT_TRUE(glob_match("main", "main"));
  EXPECT_FALSE(glob_match("main", "main2"));
  EXPECT_TRUE(glob_match("main*", "main2"));
  EXPECT_TRUE(glob_match("*", "anything"));
  EXPECT_TRUE(glob_match("m?in", "main"));
  EXPECT_FALSE(glob_match("m?in", "mn"));
  EXPECT_TRUE(glob_match("a*b*c", "axxbyyc"));
  EXPECT_FALSE(glob_match("a*b*c", "axxbyy"));
}

}  // namespace
}  // namespace tvh::host
