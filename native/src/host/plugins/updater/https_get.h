#pragma once
// HTTPS GET through libcurl with connect and stall time-outs. HTTPS only, also on redirects.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "host/result.h"

namespace tvh::updater {

struct HttpOptions {
  std::string ca_file;          // empty: the system's certificate authorities
  long connect_timeout_s = 15;  // time to establish the connection
  long stall_timeout_s = 30;    // abort when no byte arrives for this long
};

struct HttpSink {
  // Called once, when the response headers are in, with Content-Length when the server sent it.
  std::function<void(std::optional<std::uint64_t> content_length)> on_start;
  // Called per received chunk; returning false aborts the transfer.
  std::function<bool(std::span<const std::uint8_t> chunk)> on_chunk;
};

// Fails with "HTTP <code> <standard reason phrase>" for a non-2xx status, or with a sentence
// naming the transport problem (time-out, certificate, connection, short body).
Result<void> https_get(const std::string& url, const HttpOptions& options, const HttpSink& sink);

// Convenience: the whole body as text, refusing bodies over `max_bytes`.
Result<std::string> https_get_text(const std::string& url, const HttpOptions& options,
                                   std::size_t max_bytes);

}  // namespace tvh::updater
