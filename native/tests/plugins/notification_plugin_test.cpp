// The notification plugin against a fake freedesktop notification service on a private
// session bus started by the test itself.

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "host/plugins/notification/notification_plugin.h"
#include "plugin_call.h"

namespace tvh::test {
namespace {

constexpr const char* kIntrospection = R"XML(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)XML";

struct Received {
  std::string app_name, summary, body;
};

// Serves org.freedesktop.Notifications on its own thread and main context.
class FakeNotificationService {
 public:
  explicit FakeNotificationService(const std::string& address) {
    thread_ = std::thread([this, address] { serve(address); });
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return ready_; });
  }
  ~FakeNotificationService() {
    g_main_loop_quit(loop_);
    thread_.join();
  }
  bool owned() const { return owned_; }
  std::vector<Received> wait_for(std::size_t count) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(10), [&] { return received_.size() >= count; });
    return received_;
  }

 private:
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                      const gchar* method, GVariant* params, GDBusMethodInvocation* invocation,
                      gpointer data) {
    auto* self = static_cast<FakeNotificationService*>(data);
    if (g_str_equal(method, "Notify")) {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      g_variant_get_child(params, 0, "&s", &app);
      g_variant_get_child(params, 1, "u", &replaces);
      g_variant_get_child(params, 2, "&s", &icon);
      g_variant_get_child(params, 3, "&s", &summary);
      g_variant_get_child(params, 4, "&s", &body);
      {
        std::lock_guard lock(self->mutex_);
        self->received_.push_back({app, summary, body});
      }
      self->cv_.notify_all();
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
    } else if (g_str_equal(method, "GetCapabilities")) {
      const gchar* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (g_str_equal(method, "GetServerInformation")) {
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(ssss)", "fake", "tvh", "1", "1.2"));
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  void serve(const std::string& address) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    loop_ = g_main_loop_new(context, FALSE);
    GError* error = nullptr;
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (bus) {
      GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
      static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {}};
      g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", info->interfaces[0],
                                        &vtable, this, nullptr, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
          G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) {
        guint32 result = 0;
        g_variant_get(reply, "(u)", &result);
        owned_ = result == 1;
        g_variant_unref(reply);
      }
      g_dbus_node_info_unref(info);
    } else {
      g_error_free(error);
    }
    {
      std::lock_guard lock(mutex_);
      ready_ = true;
    }
    cv_.notify_all();
    g_main_loop_run(loop_);
    if (bus) g_object_unref(bus);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  std::thread thread_;
  GMainLoop* loop_ = nullptr;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool ready_ = false;
  bool owned_ = false;
  std::vector<Received> received_;
};

TEST(NotificationPlugin, ANotificationReachesTheNotificationService) {
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);  // a private session bus; DBUS_SESSION_BUS_ADDRESS now points at it
  {
    FakeNotificationService service(g_test_dbus_get_bus_address(bus));
    ASSERT_TRUE(service.owned());
    TempDir tmp;
    FakeApp app(dirs_under(tmp.path()));
    auto plugin = host::make_notification_plugin("TVH Admin");
    plugin->init(app);

    auto granted = call_plugin(*plugin, app, "is_permission_granted");
    ASSERT_TRUE(granted.ok());
    EXPECT_EQ(*granted, true);
    auto requested = call_plugin(*plugin, app, "request_permission");
    ASSERT_TRUE(requested.ok());
    EXPECT_EQ(*requested, "granted");

    auto shown = call_plugin(*plugin, app, "notify",
                             {{"options", {{"title", "Attendance"}, {"body", "JHS 2 marked"}}}});
    ASSERT_TRUE(shown.ok()) << shown.error();
    auto plain = call_plugin(*plugin, app, "notify", {{"title", "Update ready"}});
    ASSERT_TRUE(plain.ok()) << plain.error();
    auto received = service.wait_for(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].app_name, "TVH Admin");
    EXPECT_EQ(received[0].summary, "Attendance");
    EXPECT_EQ(received[0].body, "JHS 2 marked");
    EXPECT_EQ(received[1].summary, "Update ready");
    EXPECT_EQ(received[1].body, "");

    auto untitled = call_plugin(*plugin, app, "notify", {{"body", "no title"}});
    ASSERT_FALSE(untitled.ok());
    EXPECT_EQ(untitled.error(),
              "invalid args `title` for command `plugin:notification|notify`: command "
              "plugin:notification|notify missing required key title");
    plugin.reset();
  }
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace tvh::test
