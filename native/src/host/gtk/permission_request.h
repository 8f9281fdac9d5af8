#pragma once
// The page's requests for device permissions. The school's location picker asks for the
// device position; nothing else the page might ask for (notifications go through the host's
// own plugin, media, pointer lock, …) is granted.

#include <webkit2/webkit2.h>

namespace tvh::host {

// Connects the decision to the view's "permission-request" signal.
void decide_permission_requests(WebKitWebView* view);

}  // namespace tvh::host
