/*
 * Checks which links the opener plugin passes on to its launcher and how refusals and launch
 * failures are answered. The launcher is a function given to `make_opener_plugin`, so the tests
 * put in one that records or fails and no program is started.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "host/plugins/opener/opener_plugin.h"
#include "plugin_call.h"

namespace tvh::test {
namespace {

TEST(OpenerPlugin, OpensOnlyMailTelephoneAndWebLinks) {
  TempDir tmp;
  FakeApp app(dirs_under(tmp.path()));
  // The launcher may be called on a thread other than the test's.
  std::mutex mutex;
  std::vector<std::string> launched;
  auto plugin = host::make_opener_plugin([&](const std::string& url) -> Result<void> {
    std::lock_guard lock(mutex);
    launched.push_back(url);
    return {};
  });
  struct Case {
    const char* url;
    bool allowed;
  };
  // The refused entries include near misses: a scheme with nothing after it, a scheme in capitals
  // and a leading space. Matching is therefore exact, with no trimming or case folding.
  const Case cases[] = {
      {"https://tarvenhall.example/help", true},
      {"http://127.0.0.1:4100/x", true},
      {"mailto:office@tarvenhall.example", true},
      {"tel:+233201234567", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"/usr/bin/xterm", false},
      {"https:", false},
      {"HTTPS://example.com", false},
      {" https://example.com", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    auto r = call_plugin(*plugin, app, "open_url", {{"url", c.url}});
    EXPECT_EQ(r.ok(), c.allowed) << c.url;
    if (c.allowed)
      expected.push_back(c.url);
    else if (!r.ok()) {
      EXPECT_EQ(r.error(), std::string("Not allowed to open url ") + c.url);
    }
  }
  // Comparing the whole list in order shows that no refused link reached the launcher and that
  // each allowed one did so once, unchanged.
  EXPECT_EQ(launched, expected);

  auto with = call_plugin(*plugin, app, "open_url", {{"url", "https://x.example"}, {"with", "sh"}});
  ASSERT_FALSE(with.ok());
  EXPECT_EQ(with.error(), "opening a url with a chosen program is not allowed");
  // The link alone would be allowed; naming a program blocks it before anything is launched.
  EXPECT_EQ(launched.size(), expected.size());
}

TEST(OpenerPlugin, LaunchFailuresReachThePage) {
  TempDir tmp;
  FakeApp app(dirs_under(tmp.path()));
  auto plugin = host::make_opener_plugin(
      [](const std::string&) -> Result<void> { return make_error("no browser installed"); });
  auto r = call_plugin(*plugin, app, "open_url", {{"url", "https://x.example"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "no browser installed");
}

}  // namespace
}  // namespace tvh::test
