#pragma once
// Shows one desktop notification through the freedesktop notification service. Used where
// the host itself announces something (a finished copy); failures are ignored by design.

#include <string>

namespace tvh::app {

void show_desktop_notification(const std::string& title, const std::string& body);

}  // namespace tvh::app
