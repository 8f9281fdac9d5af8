/*
 * Serves the embedded origin's pages from an in-memory table instead of a network. Registration
 * hands WebKit a heap-allocated SchemeData, which comes back to serve() as user data on each
 * request. serve() checks the origin, decodes the path, looks the asset up and finishes the
 * request with either a response or an error.
 */
#include "asset_scheme.h"

#include <libsoup/soup.h>

#include <memory>
#include <vector>

#include "gobject_ptr.h"
#include "host/core/context.h"

namespace tvh::host {
namespace {

// Lives as long as the registration: the table is borrowed, the policy text is owned.
struct SchemeData {
  const AssetTable* assets;
  std::string csp;
};

GQuark asset_error_quark() { return g_quark_from_static_string("tvh-asset-error"); }

void fail(WebKitURISchemeRequest* request, const std::string& message) {
  // The 404 is a code within this error domain; the load fails with the message and no HTTP
  // response is built.
  GErrorPtr error(g_error_new_literal(asset_error_quark(), 404, message.c_str()));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

// Each path through here finishes the request once, so every fail() is followed by a return.
void serve(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto* data = static_cast<const SchemeData*>(user_data);
  const gchar* uri = webkit_uri_scheme_request_get_uri(request);
  // The trailing slash keeps a longer host name that merely begins with the origin from matching.
  const std::string origin_prefix = std::string(kEmbeddedOrigin) + "/";
  if (!uri || !g_str_has_prefix(uri, origin_prefix.c_str())) {
    fail(request, std::string("unknown origin: ") + (uri ? uri : ""));
    return;
  }
  const gchar* raw_path = webkit_uri_scheme_request_get_path(request);
  // Gives null for a malformed escape or an escaped NUL, hence the check below; "%20" reaches the
  // lookup as a space.
  GCharPtr path(g_uri_unescape_string(raw_path ? raw_path : "/", nullptr));
  if (!path) {
    fail(request, std::string("asset not found: ") + (raw_path ? raw_path : ""));
    return;
  }
  auto asset = data->assets->lookup(path.get());
  if (!asset) {
    fail(request, asset.error());
    return;
  }

  // The GBytes wraps the vector's storage without copying, so the vector lives on the heap and is
  // deleted with the last reference. The stream holds its own reference, which lets body go at the
  // end of this function.
  auto* bytes = new std::vector<std::uint8_t>(std::move(asset->bytes));
  GBytesPtr body(g_bytes_new_with_free_func(
      bytes->data(), bytes->size(),
      [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, bytes));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body.get()));
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(
      stream.get(), static_cast<gint64>(g_bytes_get_size(body.get()))));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), asset->mime_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", asset->mime_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", data->csp.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const AssetTable& assets, std::string csp) {
  const std::string scheme(kAssetScheme);
  // Ownership passes to the context, whose destroy callback deletes it.
  auto* data = new SchemeData{&assets, std::move(csp)};
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), &serve, data,
                                         [](gpointer p) { delete static_cast<SchemeData*>(p); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace tvh::host
