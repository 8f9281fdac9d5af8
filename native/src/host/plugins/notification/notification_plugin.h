#pragma once
// "plugin:notification|…": desktop notifications through the freedesktop notification
// service (libnotify). is_permission_granted → true; request_permission → "granted";
// notify {title, body?} (or the same keys under "options") → null once the notification
// service has taken it.

#include <memory>
#include <string>

#include "host/plugin.h"

namespace tvh::host {

// `app_name` is the sender name the notification service shows.
std::unique_ptr<Plugin> make_notification_plugin(std::string app_name = "TVH Admin");

}  // namespace tvh::host
