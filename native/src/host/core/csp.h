#pragma once
// The content security policy sent with every embedded page. Scripts come only from the
// embedded origin, so a script injected through server-supplied rich text never runs; images,
// connections and frames reach only the embedded origin and the configured servers.

#include <string>
#include <vector>

namespace tvh::host {

struct ServerOrigins {
  std::string server;                   // GraphQL and REST uploads, e.g. "https://school.example"
  std::string socket;                   // Socket.IO
  std::vector<std::string> probe_urls;  // connectivity probes
  std::string map_tile_url;             // template such as "https://tile.example/{z}/{x}/{y}.png"
  std::vector<std::string> image_origins;  // image CDNs whose links the server hands out
};

// "scheme://host[:port]" of a URL; empty when the text is not an absolute http(s)/ws(s) URL.
std::string origin_of(const std::string& url);

std::string content_security_policy(const ServerOrigins& origins);

}  // namespace tvh::host
