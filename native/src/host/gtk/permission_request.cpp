#include "permission_request.h"

namespace tvh::host {
namespace {

// Answering every request here (rather than leaving some to WebKit's default) keeps the
// decision in one place: position yes, everything else no.
gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return TRUE;
}

}  // namespace

void decide_permission_requests(WebKitWebView* view) {
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
}

}  // namespace tvh::host
