/*
 * Downloads over HTTPS with libcurl and streams the body of a 2xx answer into the caller's sink.
 * https_get runs one blocking transfer, during which curl passes body data to on_write; that calls
 * start_if_needed first, so the status is known and on_start has run before the first chunk. A
 * Transfer on the stack carries the status and the stop flag back to https_get, which sorts the
 * outcome into a failure kind or nullopt. http_reason_phrase stands apart as a fixed table from
 * status to text.
 */
#include "https_get.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace tvh::host {
namespace {

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// Concurrent first downloads wait here until the one initialisation has finished; later calls pass
// straight through.
void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one transfer, with both pointers borrowed from https_get. A status still 0 after the
// transfer means that no HTTP answer came.
struct Transfer {
  const HttpSink* sink;
  CURL* curl;
  bool started = false;
  bool stopped = false;
  long status = 0;
};

bool is_success(long status) { return status >= 200 && status <= 299; }

// Runs its body once per transfer, at the first body data or after curl_easy_perform, whichever
// comes first. The flag is set before anything else, so on_start cannot be called twice.
void start_if_needed(Transfer& t) {
  if (t.started) return;
  t.started = true;
  // With redirects followed, this is the code of the last answer, not of the first one in the
  // chain.
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
  if (!is_success(t.status)) return;
  // curl reports -1 for an unknown length, which becomes nullopt; an announced length of 0 is
  // passed on as 0.
  curl_off_t length = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (t.sink->on_start)
    t.sink->on_start(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                                 : std::nullopt);
}

// Returning fewer bytes than were delivered makes curl abort with a write error, so 0 is the way
// to end the transfer early. An absent on_chunk discards the data and lets the transfer go on.
std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  start_if_needed(t);
  const std::size_t n = size * count;
  if (!is_success(t.status)) return 0;  // an error answer's body is not wanted
  if (t.sink->on_chunk && !t.sink->on_chunk({reinterpret_cast<const std::uint8_t*>(data), n})) {
    // curl reports the same error for a refused error body and for a sink that wants to stop; this
    // flag marks the second case.
    t.stopped = true;
    return 0;
  }
  return n;
}

}  // namespace

std::optional<HttpFailure> https_get(const std::string& url, const HttpOptions& options,
                                     const HttpSink& sink) {
  global_init_once();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl)
    return HttpFailure{HttpFailure::Kind::NoAnswer, 0, "the HTTP client could not be created"};
  Transfer t{&sink, curl.get()};
  char error_buffer[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  // An eleventh redirect makes curl give up; the last status is then a 3xx, so the caller gets a
  // failure of kind Status.
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // Keeps curl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connect_timeout_s);
  // A transfer that receives less than one byte a second for the stall time is abandoned.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.stall_timeout_s);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "tvh-admin");
  if (!options.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.ca_file.c_str());

  const CURLcode rc = curl_easy_perform(c);
  start_if_needed(t);  // an answer with an empty body never reaches on_write
  // curl may leave the buffer empty; the general text for the result code then takes its place.
  const std::string detail = error_buffer[0] ? error_buffer : curl_easy_strerror(rc);
  if (t.status == 0) {
    HttpFailure f{HttpFailure::Kind::NoAnswer, 0, detail};
    f.timed_out = rc == CURLE_OPERATION_TIMEDOUT;
    return f;
  }
  // Status and stop flag are tested before rc, because on_write's own refusals also end in a curl
  // error. A 404 with a body gives a write error in rc, yet must be reported as Status, not
  // Interrupted.
  if (!is_success(t.status)) return HttpFailure{HttpFailure::Kind::Status, t.status, detail};
  if (t.stopped)
    return HttpFailure{HttpFailure::Kind::Stopped, t.status, "the download was stopped"};
  if (rc == CURLE_OK) return std::nullopt;
  // Here a 2xx answer broke off in its body. If 1000 bytes were announced and 600 came before the
  // connection closed, curl reports a partial file and cut_short is set; a stall sets timed_out
  // instead.
  HttpFailure f{HttpFailure::Kind::Interrupted, t.status, detail};
  f.timed_out = rc == CURLE_OPERATION_TIMEDOUT;
  f.cut_short = rc == CURLE_PARTIAL_FILE;
  return f;
}

std::string http_reason_phrase(long status) {
  switch (status) {
    case 100:
      return "Continue";
    case 101:
      return "Switching Protocols";
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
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
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 421:
      return "Misdirected Request";
    case 422:
      return "Unprocessable Entity";
    case 425:
      return "Too Early";
    case 426:
      return "Upgrade Required";
    case 428:
      return "Precondition Required";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 451:
      return "Unavailable For Legal Reasons";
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
    case 505:
      return "HTTP Version Not Supported";
    case 507:
      return "Insufficient Storage";
    case 511:
      return "Network Authentication Required";
    // Covers 0 and unlisted codes such as 418, so callers must be ready for a status without a
    // phrase.
    default:
      return "";
  }
}

}  // namespace tvh::host
