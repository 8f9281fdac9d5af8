#include "csp.h"

#include <algorithm>

namespace tvh::host {
namespace {

void add_unique(std::vector<std::string>& list, const std::string& source) {
  if (source.empty()) return;
  if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

// The WebSocket origin that pairs with an http(s) origin (GraphQL subscriptions, Socket.IO).
std::string websocket_origin(const std::string& origin) {
  if (origin.starts_with("https://")) return "wss://" + origin.substr(8);
  if (origin.starts_with("http://")) return "ws://" + origin.substr(7);
  return {};
}

std::string join(const std::vector<std::string>& sources) {
  std::string out;
  for (const auto& s : sources) out += " " + s;
  return out;
}

}  // namespace

std::string origin_of(const std::string& url) {
  static const char* const kSchemes[] = {"https://", "http://", "wss://", "ws://"};
  for (const char* scheme : kSchemes) {
    std::string_view s(scheme);
    if (!url.starts_with(s)) continue;
    auto end = url.find_first_of("/?#", s.size());
    std::string authority = url.substr(s.size(), end == std::string::npos ? end : end - s.size());
    // Characters a CSP source cannot hold (a template placeholder, a quote, a separator)
    // make the whole URL unusable rather than widening the policy.
    if (authority.empty() || authority.find_first_of("{}'; ,\"") != std::string::npos) return {};
    return std::string(s) + authority;
  }
  return {};
}

std::string content_security_policy(const ServerOrigins& o) {
  const std::string server = origin_of(o.server);
  const std::string socket = origin_of(o.socket);

  std::vector<std::string> img{"'self'", "data:", "blob:"};
  add_unique(img, server);
  add_unique(img, origin_of(o.map_tile_url));
  for (const auto& cdn : o.image_origins) add_unique(img, origin_of(cdn));

  std::vector<std::string> connect{"'self'"};
  add_unique(connect, server);
  add_unique(connect, websocket_origin(server));
  add_unique(connect, socket);
  add_unique(connect, websocket_origin(socket));
  for (const auto& probe : o.probe_urls) add_unique(connect, origin_of(probe));
  // Pictures are also fetched (to embed them in generated documents).
  for (const auto& cdn : o.image_origins) add_unique(connect, origin_of(cdn));

  return "default-src 'self'; script-src 'self'; worker-src 'self' blob:; "
         "style-src 'self' 'unsafe-inline'; img-src" +
         join(img) + "; font-src 'self' data:; connect-src" + join(connect) +
         "; frame-src 'self' blob:; object-src 'none'; base-uri 'none'; form-action 'none'";
}

}  // namespace tvh::host
