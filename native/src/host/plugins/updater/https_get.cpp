/*
 * Downloads a URL over HTTPS with libcurl, blocking the calling thread and handing the body to the
 * caller's callbacks as it arrives. A Transfer on the stack links the C write callback to the
 * caller's HttpSink and records what happened. The status is read once, and only a 2xx answer
 * reaches the sink. When the transfer ends, the result is picked in a fixed order: HTTP status,
 * stop by the sink, then libcurl's own error. The text variant is the same download with a sink
 * that collects into a bounded string.
 */
#include "https_get.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace tvh::updater {
namespace {

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// Global set-up has to come before other libcurl use and is not thread-safe in every libcurl
// build, so concurrent first downloads wait here for a single call.
void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Codes outside the table give an empty string, not null, and https_get then leaves the phrase
// out. The 3xx entries matter because a redirect that is not followed, such as one to a plain http
// address, ends as the final status.
const char* reason_phrase(long code) {
  switch (code) {
    case 300:
      return "Multiple Choices";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 410:
      return "Gone";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

// State of one transfer; both pointers are borrowed from https_get's caller and stack. status
// stays 0 when no HTTP response arrived.
struct Transfer {
  const HttpSink* sink;
  CURL* curl;
  bool started = false;
  bool aborted = false;
  long status = 0;
};

// Runs at the first body chunk or after the transfer, whichever comes first; later calls do
// nothing.
void start_if_needed(Transfer& t) {
  if (t.started) return;
  t.started = true;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
  if (t.status < 200 || t.status >= 300) return;
  // libcurl reports -1 for an unknown length, which becomes nullopt, while 0 is passed on as a
  // real length.
  curl_off_t length = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (t.sink->on_start)
    t.sink->on_start(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                                 : std::nullopt);
}

std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  start_if_needed(t);
  const std::size_t n = size * count;
  if (t.status < 200 || t.status >= 300) return n;  // error body: drain and ignore
  if (t.sink->on_chunk && !t.sink->on_chunk({reinterpret_cast<const std::uint8_t*>(data), n})) {
    // Returning 0 for a non-empty chunk makes libcurl fail with a write error; the flag lets
    // https_get report a deliberate stop instead.
    t.aborted = true;
    return 0;
  }
  return n;
}

}  // namespace

Result<void> https_get(const std::string& url, const HttpOptions& options, const HttpSink& sink) {
  global_init_once();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return make_error("could not start a download");
  Transfer t{&sink, curl.get()};
  char error_buffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
  // Keeps libcurl from using signals for its time-outs, which would affect the whole
  // multi-threaded process.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, options.connect_timeout_s);
  // Less than 1 byte per second for stall_timeout_s seconds aborts. There is no limit on total
  // time, so a slow but moving download may finish.
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, options.stall_timeout_s);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, on_write);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "tvh-admin-updater");
  if (!options.ca_file.empty())
    curl_easy_setopt(curl.get(), CURLOPT_CAINFO, options.ca_file.c_str());

  CURLcode rc = curl_easy_perform(curl.get());
  start_if_needed(t);  // a response with an empty body never reaches on_write
  // Tested before rc, so a refused redirect or an error page is reported by its HTTP status.
  if (t.status != 0 && (t.status < 200 || t.status >= 300)) {
    std::string text = "HTTP " + std::to_string(t.status);
    if (const char* phrase = reason_phrase(t.status); *phrase) text += std::string(" ") + phrase;
    return make_error(text);
  }
  if (t.aborted) return make_error("the download was stopped");
  if (rc == CURLE_OK) return {};
  std::string detail = error_buffer[0] ? error_buffer : curl_easy_strerror(rc);
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
      return make_error("the server stopped answering: " + detail);
    case CURLE_PARTIAL_FILE:
      return make_error("the download was cut short: " + detail);
    default:
      return make_error("could not download " + url + ": " + detail);
  }
}

Result<std::string> https_get_text(const std::string& url, const HttpOptions& options,
                                   std::size_t max_bytes) {
  std::string body;
  bool too_large = false;
  HttpSink sink;
  sink.on_chunk = [&](std::span<const std::uint8_t> chunk) {
    // With max_bytes 10 and 8 bytes held, a chunk of 3 would make 11 and stops the transfer, while
    // a chunk of 2 still fits.
    if (body.size() + chunk.size() > max_bytes) {
      too_large = true;
      return false;
    }
    body.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
    return true;
  };
  auto r = https_get(url, options, sink);
  // Must come before the test of r, which in this case holds only the general "stopped" error.
  if (too_large) return make_error("the answer from " + url + " is too large");
  if (!r) return std::move(r).take_error();
  return body;
}

}  // namespace tvh::updater
