#pragma once
// "plugin:notification|…": desktop notifications through the freedesktop notification
// service (libnotify). is_permission_granted → true; request_permission → "granted";
// notify {title, body?} (or the same keys under "options") → null once the notification
// service has taken it.

#include <memory>
#include <string>

#include "host/core/plugin.h"
#include "host/core/result.h"

namespace tvh::host {

// `app_name` is the sender name the notification service shows.
std::unique_ptr<Plugin> make_notification_plugin(std::string app_name = "TVH Admin");

// Shows one desktop notification (the application's own, such as a finished download);
// blocks for a D-Bus round trip, so call it off the main loop.
Result<void> show_desktop_notification(const std::string& title, const std::string& body,
                                       const std::string& app_name = "TVH Admin");

}  // namespace tvh::host
