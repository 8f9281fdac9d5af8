#pragma once
// HTTPS GET through libcurl for the program's own downloads (the update package, the speech
// model): HTTPS only, also on redirects, with connect and stall time-outs. Callers turn a
// failure into their own sentence.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tvh::host {

struct HttpOptions {
  std::string ca_file;          // empty: the system's certificate authorities
  long connect_timeout_s = 15;  // time to establish the connection
  long stall_timeout_s = 30;    // abort when no byte arrives for this long
};

struct HttpSink {
  // Called once, when a 2xx answer's headers are in, with Content-Length when it was sent.
  std::function<void(std::optional<std::uint64_t> content_length)> on_start;
  // Called per received chunk of a 2xx answer; returning false stops the transfer.
  std::function<bool(std::span<const std::uint8_t> chunk)> on_chunk;
};

struct HttpFailure {
  enum class Kind {
    NoAnswer,     // no HTTP answer at all (connection, certificate, time-out before headers)
    Status,       // a non-2xx answer; `status` holds it
    Interrupted,  // a 2xx answer whose body did not arrive whole
    Stopped,      // the sink asked to stop
  };
  Kind kind;
  long status = 0;
  std::string detail;  // the client's own description of the problem
  bool timed_out = false;
  bool cut_short = false;  // fewer bytes than the announced length
};

// nullopt when the whole body of a 2xx answer went to the sink.
std::optional<HttpFailure> https_get(const std::string& url, const HttpOptions& options,
                                     const HttpSink& sink);

// The standard reason phrase of an HTTP status ("Not Found"), whatever the server sent;
// empty for a status without one.
std::string http_reason_phrase(long status);

}  // namespace tvh::host
