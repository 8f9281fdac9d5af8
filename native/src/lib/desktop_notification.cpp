#include "desktop_notification.h"

#include <libnotify/notify.h>

#include <memory>

namespace tvh::app {
namespace {

struct GObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};

}  // namespace

void show_desktop_notification(const std::string& title, const std::string& body) {
  // Initialised once per process; the notification plugin's own init finds it done.
  if (!notify_is_initted() && !notify_init("TVH Admin")) return;
  std::unique_ptr<NotifyNotification, GObjectUnref> n(
      notify_notification_new(title.c_str(), body.empty() ? nullptr : body.c_str(), nullptr));
  GError* error = nullptr;
  if (!notify_notification_show(n.get(), &error) && error) g_error_free(error);
}

}  // namespace tvh::app
