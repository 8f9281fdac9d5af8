/*
 * Sends commands through a Router built on the configured permission set, a counting sql plugin
 * and the event plugin, and checks who gets to answer. Names of the form plugin:name|command must
 * pass the permission check before a plugin sees them; other names go to the application's
 * handler, which a remote page cannot reach. The counters in the fixture show whether a refused
 * command got through all the same.
 */
#include "host/core/router.h"

#include <gtest/gtest.h>

#include "fake_app.h"
#include "host/plugins/event/event_plugin.h"
#include "permission_set.h"

namespace tvh::host {
namespace {

// Counts a call before looking at the command, so even one it declines would show in calls.
class CountingPlugin final : public Plugin {
 public:
  std::string name() const override { return "sql"; }
  bool handle(std::string_view command, Invocation& inv, AppHandle&) override {
    ++calls;
    if (command != "execute") return false;
    inv.responder.resolve(Json::array({1, 2}));
    return true;
  }
  int calls = 0;
};

class RouterTest : public testing::Test {
 protected:
  RouterTest() {
    auto sql = std::make_unique<CountingPlugin>();
    // Taken before the move, since plugins_ owns the plugin from then on; the object stays in
    // place on the heap when the vector grows.
    sql_ = sql.get();
    plugins_.push_back(std::move(sql));
    plugins_.push_back(make_event_plugin());
  }

  // Makes a new Router for each call and waits for its answer. What must last between calls, such
  // as registered listeners, lives in app_ and not in the router.
  Result<Json> call(const std::string& command, Json args = Json::object(),
                    PageContext context = PageContext::Local) {
    test::Answer answer;
    Invocation inv{command, std::move(args), answer.responder(), {}};
    Router router(permissions_, plugins_, [this](Invocation& inv, AppHandle&) {
      // Returning false leaves the responder untouched, and the router then answers that the
      // command was not found.
      if (inv.command != "start_download") return false;
      ++app_commands_;
      inv.responder.resolve(nullptr);
      return true;
    });
    router.route(inv, CallOrigin{"main", "main", context}, app_);
    return answer.wait();
  }

  PermissionSet permissions_ = config::permission_set();
  std::vector<std::unique_ptr<Plugin>> plugins_;
  CountingPlugin* sql_ = nullptr;
  int app_commands_ = 0;
  test::FakeApp app_;
};

TEST_F(RouterTest, AnUnknownApplicationCommandIsNotFound) {
  auto r = call("frobnicate");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Command frobnicate not found");
}

TEST_F(RouterTest, APermittedPluginCommandReachesItsPlugin) {
  auto r = call("plugin:sql|execute");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, Json::array({1, 2}));
  EXPECT_EQ(sql_->calls, 1);
}

TEST_F(RouterTest, ARefusedPluginCommandNeverReachesThePlugin) {
  auto remote = call("plugin:sql|execute", Json::object(), PageContext::Remote);
  ASSERT_FALSE(remote.ok());
  EXPECT_EQ(remote.error(), "Command plugin:sql|execute not allowed by ACL");
  // A local page is refused too when the command itself is not permitted, with the same error as a
  // remote one.
  auto outside = call("plugin:sql|vacuum");
  ASSERT_FALSE(outside.ok());
  EXPECT_EQ(outside.error(), "Command plugin:sql|vacuum not allowed by ACL");
  EXPECT_EQ(sql_->calls, 0);
}

TEST_F(RouterTest, APermittedCommandWithoutAnInstalledPluginIsNotFound) {
  // The permission set allows this command but the fixture installs no dialog plugin, so the error
  // is "not found" and not "not allowed by ACL".
  auto r = call("plugin:dialog|open");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Command plugin:dialog|open not found");
}

TEST_F(RouterTest, ApplicationCommandsSkipThePermissionSetButNotTheOrigin) {
  EXPECT_TRUE(call("start_download").ok());
  EXPECT_EQ(app_commands_, 1);
  auto remote = call("start_download", Json::object(), PageContext::Remote);
  ASSERT_FALSE(remote.ok());
  EXPECT_EQ(app_commands_, 1);
}

TEST_F(RouterTest, EventModuleRegistersListenersAndEmits) {
  // The handler number comes back as the listener's id, and unlisten below takes the same 9 as
  // eventId.
  auto id = call("plugin:event|listen", {{"event", "download-progress"}, {"handler", 9}});
  ASSERT_TRUE(id.ok()) << id.error();
  EXPECT_EQ(*id, 9);
  EXPECT_EQ(app_.state().get<EventHub>()->listeners("download-progress"),
            std::vector<std::uint64_t>{9});

  ASSERT_TRUE(
      call("plugin:event|emit", {{"event", "download-progress"}, {"payload", {{"p", 1}}}}).ok());
  ASSERT_TRUE(call("plugin:event|emit_to", {{"target", "main"}, {"event", "x"}}).ok());
  // A target that matches no window still answers ok but delivers nothing, so three emitting calls
  // leave two entries in emitted.
  ASSERT_TRUE(call("plugin:event|emit_to", {{"target", "elsewhere"}, {"event", "y"}}).ok());
  ASSERT_EQ(app_.emitted.size(), 2u);
  EXPECT_EQ(app_.emitted[0].first, "download-progress");
  EXPECT_EQ(app_.emitted[0].second, (Json{{"p", 1}}));
  EXPECT_EQ(app_.emitted[1].first, "x");
  // An event sent without a payload arrives with null.
  EXPECT_EQ(app_.emitted[1].second, nullptr);

  ASSERT_TRUE(call("plugin:event|unlisten", {{"event", "download-progress"}, {"eventId", 9}}).ok());
  EXPECT_TRUE(app_.state().get<EventHub>()->listeners("download-progress").empty());
}

TEST_F(RouterTest, EventModuleRefusesBadNamesAndArguments) {
  auto bad = call("plugin:event|listen", {{"event", "no spaces"}, {"handler", 1}});
  ASSERT_FALSE(bad.ok());
  // Compares the prefix alone, so the wording of the reason after it may change.
  EXPECT_TRUE(bad.error().starts_with("invalid args `event` for command `plugin:event|listen`: "));
  auto missing = call("plugin:event|listen", {{"event", "ok"}});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(),
            "invalid args `handler` for command `plugin:event|listen`: command "
            "plugin:event|listen missing required key handler");
  // The name "ok" is valid, so the missing handler is what fails, and it must do so before a
  // listener is stored.
  EXPECT_TRUE(app_.state().get<EventHub>()->listeners("ok").empty());
}

}  // namespace
}  // namespace tvh::host
