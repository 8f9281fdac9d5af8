// The notification plugin against a fake freedesktop notification service on a private
// session bus started by the test itself.

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "host/plugins/notification/notification_plugin.h"
#include "plugin_call.h"

namespace tvh::test {
namespace {

// GDBus checks incoming calls against this description before `on_call` sees them, so the argument
// types must match what clients send. The order of the `Notify` arguments fixes the child indexes
// used there.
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

// Holds its own copies, because the strings in a D-Bus message do not outlive the call.
struct Received {
  std::string app_name, summary, body;
};

// Serves org.freedesktop.Notifications on its own thread and main context.
class FakeNotificationService {
 public:
  // Returns only after the thread has connected and tried to claim the service name, so a test can
  // notify straight away. The address is captured by value for the thread's use.
  explicit FakeNotificationService(const std::string& address) {
    thread_ = std::thread([this, address] { serve(address); });
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return ready_; });
  }
  ~FakeNotificationService() {
    // `loop_` is set before `ready_`, so it is valid once the constructor has returned. The thread
    // uses this object's members and must be joined before they go.
    g_main_loop_quit(loop_);
    thread_.join();
  }
  // Read without the lock: the service thread last writes it before setting `ready_` under the
  // mutex, which the constructor waits for.
  bool owned() const { return owned_; }
  // Returns a copy of what has arrived, which may be fewer than `count` after ten seconds, so
  // callers check the size.
  std::vector<Received> wait_for(std::size_t count) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(10), [&] { return received_.size() >= count; });
    return received_;
  }

 private:
  // Runs on the service thread. GDBus takes a plain function pointer, so the object comes back
  // through `data`.
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                      const gchar* method, GVariant* params, GDBusMethodInvocation* invocation,
                      gpointer data) {
    auto* self = static_cast<FakeNotificationService*>(data);
    if (g_str_equal(method, "Notify")) {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      // The `&` in the format borrows the string from `params` instead of copying it, so nothing
      // is freed here.
      g_variant_get_child(params, 0, "&s", &app);
      g_variant_get_child(params, 1, "u", &replaces);
      g_variant_get_child(params, 2, "&s", &icon);
      g_variant_get_child(params, 3, "&s", &summary);
      g_variant_get_child(params, 4, "&s", &body);
      {
        // Held only for the append, so that a woken waiter does not run into a lock still held.
        std::lock_guard lock(self->mutex_);
        self->received_.push_back({app, summary, body});
      }
      self->cv_.notify_all();
      // Sent after the notification is recorded, so a client that has its answer can rely on it
      // being in `received_`. Every notification gets the same id, 7.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
    } else if (g_str_equal(method, "GetCapabilities")) {
      // The `^as` format needs a null-terminated array.
      const gchar* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (g_str_equal(method, "GetServerInformation")) {
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(ssss)", "fake", "tvh", "1", "1.2"));
    } else {
      // Reached by `CloseNotification`, which has no out arguments; null sends an empty reply.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  void serve(const std::string& address) {
    GMainContext* context = g_main_context_new();
    // GDBus delivers calls to the context that was the thread default when the object was
    // registered, so this must come before the registration. Otherwise calls would go to the
    // global context, which this thread does not run.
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
      // The object is registered before the name is requested, so whoever finds the name also
      // finds the object behind it.
      g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", info->interfaces[0],
                                        &vtable, this, nullptr, nullptr);
      // Flag 4 asks the bus not to queue the request if the name is taken; a result of 1 means
      // this connection became its primary owner.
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
      // Set even when connecting failed, or the constructor would wait forever. `owned_` then
      // stays false, which the tests assert on.
      std::lock_guard lock(mutex_);
      ready_ = true;
    }
    cv_.notify_all();
    // Serves calls until the destructor quits the loop.
    g_main_loop_run(loop_);
    if (bus) g_object_unref(bus);
    g_main_loop_unref(loop_);
    // A context has to be popped on the thread that pushed it, so this clean-up belongs here and
    // not in the destructor.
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

// Counts GLib's criticals and warnings while alive. Two threads inside libnotify at once show
// as "g_object_unref: assertion ... failed" on its shared bus proxy, on every run, well before
// the freed proxy crashes the process.
class GLibComplaints {
 public:
  // Hands GLib a pointer to this object, which is why copying is deleted. The old handler is kept
  // so the destructor can put it back.
  GLibComplaints() : previous_(g_log_set_default_handler(&GLibComplaints::count, this)) {}
  ~GLibComplaints() { g_log_set_default_handler(previous_, nullptr); }
  GLibComplaints(const GLibComplaints&) = delete;
  GLibComplaints& operator=(const GLibComplaints&) = delete;
  int seen() const { return seen_.load(); }

 private:
  static void count(const gchar* domain, GLogLevelFlags level, const gchar* message,
                    gpointer self) {
    // May run on whichever thread logs the message, hence the atomic counter.
    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
      static_cast<GLibComplaints*>(self)->seen_++;
    // Passes the message on, so it still appears in the test output.
    g_log_default_handler(domain, level, message, nullptr);
  }
  GLogFunc previous_;
  std::atomic<int> seen_{0};
};

// Shows `each` notifications from each of `threads` threads released together, the way two
// copies finishing at once notify from two pool threads; returns every outcome.
std::vector<Result<void>> show_from_threads(int threads, int each) {
  // Sized before the threads start and never resized after, so each thread appends to its own
  // inner list without a lock.
  std::vector<std::vector<Result<void>>> outcomes(static_cast<std::size_t>(threads));
  // Holds every thread back until the last one has arrived, so that their first calls overlap.
  std::latch start(threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < each; ++i)
        outcomes[static_cast<std::size_t>(t)].push_back(
            host::show_desktop_notification("Download complete", "copy.bin"));
    });
  }
  for (auto& thread : pool) thread.join();
  std::vector<Result<void>> all;
  // Runs after the joins. Outcomes come out grouped by thread, not in the order the calls were
  // made.
  for (auto& list : outcomes)
    for (auto& outcome : list) all.push_back(std::move(outcome));
  return all;
}

TEST(NotificationPlugin, ANotificationReachesTheNotificationService) {
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);  // a private session bus; DBUS_SESSION_BUS_ADDRESS now points at it
  {
    // The inner block ends the service, the app and the plugin before the bus is taken down below.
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
    // Arguments may come nested under `options`, as above, or flat, as here.
    auto plain = call_plugin(*plugin, app, "notify", {{"title", "Update ready"}});
    ASSERT_TRUE(plain.ok()) << plain.error();
    auto received = service.wait_for(2);
    ASSERT_EQ(received.size(), 2u);
    // The order is certain because `call_plugin` waits for the first answer before the second
    // notification is sent.
    EXPECT_EQ(received[0].app_name, "TVH Admin");
    EXPECT_EQ(received[0].summary, "Attendance");
    EXPECT_EQ(received[0].body, "JHS 2 marked");
    EXPECT_EQ(received[1].summary, "Update ready");
    // A missing body arrives as empty text, while a missing title, below, is refused.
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

TEST(NotificationPlugin, NotificationsFromSeveralThreadsAtOnceAreEachAnswered) {
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  {
    TempDir tmp;
    FakeApp app(dirs_under(tmp.path()));
    // The plugin's end lets go of the library's bus connection before the bus goes down.
    auto plugin = host::make_notification_plugin("TVH Admin");
    plugin->init(app);
    GLibComplaints complaints;
    // Without a notification service every call fails, and each failure drops the library's
    // bus proxy for the next call to make again: the busiest path through its shared state.
    for (const auto& outcome : show_from_threads(8, 25)) {
      ASSERT_FALSE(outcome.ok());
      // `rfind` with position 0 matches only at the start, so this tests the prefix and leaves the
      // rest of the message open.
      EXPECT_EQ(outcome.error().rfind("could not show the notification: ", 0), 0u)
          << outcome.error();
    }
    EXPECT_EQ(complaints.seen(), 0);

    // Started only now, so the same library state that has just failed 200 times must recover and
    // find the service.
    FakeNotificationService service(g_test_dbus_get_bus_address(bus));
    ASSERT_TRUE(service.owned());
    for (const auto& outcome : show_from_threads(8, 5))
      ASSERT_TRUE(outcome.ok()) << outcome.error();
    // 8 threads with 5 calls each make 40. The entries are identical, so their order does not
    // matter.
    auto received = service.wait_for(40);
    ASSERT_EQ(received.size(), 40u);
    for (const auto& r : received) {
      EXPECT_EQ(r.app_name, "TVH Admin");
      EXPECT_EQ(r.summary, "Download complete");
      EXPECT_EQ(r.body, "copy.bin");
    }
    EXPECT_EQ(complaints.seen(), 0);
    plugin.reset();
  }
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace tvh::test
