#include "notification_plugin.h"

#include <libnotify/notify.h>

#include <mutex>

#include "host/core/args.h"

namespace tvh::host {
namespace {

struct GObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
struct GErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};

// libnotify keeps process-wide state without a lock of its own: the sender name, and one bus
// proxy that a failed call releases and the next call creates again. Two threads inside it at
// once (two copies finishing together, or a copy beside the page's own notification) can
// release the proxy the other is using. Every use of the library goes through this lock.
std::mutex& libnotify_lock() {
  static std::mutex lock;
  return lock;
}

// Call with libnotify_lock() held.
Result<Json> show_locked(const std::string& title, const std::string& body) {
  std::unique_ptr<NotifyNotification, GObjectUnref> n(
      notify_notification_new(title.c_str(), body.empty() ? nullptr : body.c_str(), nullptr));
  GError* raw = nullptr;
  if (!notify_notification_show(n.get(), &raw)) {
    std::unique_ptr<GError, GErrorFree> error(raw);
    return make_error(std::string("could not show the notification: ") +
                      (error ? error->message : "unknown error"));
  }
  return Json(nullptr);
}

Result<Json> show(const std::string& title, const std::string& body) {
  std::lock_guard lock(libnotify_lock());
  return show_locked(title, body);
}

class NotificationPlugin final : public Plugin {
 public:
  explicit NotificationPlugin(std::string app_name) : app_name_(std::move(app_name)) {}
  ~NotificationPlugin() override {
    std::lock_guard lock(libnotify_lock());
    if (initialised_) notify_uninit();
  }

  std::string name() const override { return "notification"; }

  void init(AppHandle&) override {
    std::lock_guard lock(libnotify_lock());
    if (!initialised_) initialised_ = notify_init(app_name_.c_str());
  }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (command == "is_permission_granted") {
      inv.responder.resolve(true);
    } else if (command == "request_permission") {
      inv.responder.resolve("granted");
    } else if (command == "notify") {
      if (auto queued = notify(inv, app); !queued) inv.responder.reject(queued.error());
    } else {
      return false;
    }
    return true;
  }

 private:
  Result<void> notify(Invocation& inv, AppHandle& app) {
    const Json& o = inv.args.contains("options") && inv.args["options"].is_object()
                        ? inv.args["options"]
                        : inv.args;
    Invocation fields{inv.command, o, inv.responder, std::nullopt};
    auto title = decode_arg<std::string>(fields, "title");
    if (!title) return std::move(title).take_error();
    auto body = decode_arg<std::optional<std::string>>(fields, "body");
    if (!body) return std::move(body).take_error();
    init(app);
    // Showing is a D-Bus round trip: keep it off the main loop.
    app.workers().post([title = *title, body = body->value_or(""), reply = inv.responder] {
      reply.answer(show(title, body));
    });
    return {};
  }

  std::string app_name_;
  bool initialised_ = false;
};

}  // namespace

Result<void> show_desktop_notification(const std::string& title, const std::string& body,
                                       const std::string& app_name) {
  std::lock_guard lock(libnotify_lock());
  // Initialised once per process; the plugin's own init finds it done.
  if (!notify_is_initted() && !notify_init(app_name.c_str()))
    return make_error("could not reach the notification service");
  auto shown = show_locked(title, body);
  if (!shown) return std::move(shown).take_error();
  return {};
}

std::unique_ptr<Plugin> make_notification_plugin(std::string app_name) {
  return std::make_unique<NotificationPlugin>(std::move(app_name));
}

}  // namespace tvh::host
