#include "voice/model_provisioning.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "voice/model_settings.h"

namespace tvh::voice {

ModelSource ModelSource::configured() {
  return ModelSource{settings::kModelUrl, settings::kModelSha1, settings::kConnectTimeoutSeconds,
                     settings::kStallTimeoutSeconds, ""};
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
    default:
      return "";
  }
}

Result<std::filesystem::path> models_dir(const host::AppDirs& dirs) {
  if (dirs.data_dir.empty())
    return make_error(
        "Could not resolve app data directory: no data directory is known for this user");
  auto dir = dirs.data_dir / "models";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return make_error("Could not create models directory: " + ec.message());
  return dir;
}

namespace {

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MdDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

struct Transfer {
  CURL* curl = nullptr;
  std::vector<char> body;
  bool refused_status = false;  // a non-2xx answer: its body is not collected
};

size_t collect_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  long status = 0;
  curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    t->refused_status = true;
    return 0;
  }
  t->body.insert(t->body.end(), data, data + size * count);
  return size * count;
}

std::string sha1_hex(const std::vector<char>& data) {
  std::unique_ptr<EVP_MD_CTX, MdDeleter> ctx(EVP_MD_CTX_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1)
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xf]);
  }
  return out;
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One write of the whole body into a new or truncated file, flushed to disk before the rename
// makes it visible under the model's name.
Result<void> write_file(const std::filesystem::path& path, const std::vector<char>& body) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return make_error(std::strerror(errno));
  std::size_t done = 0;
  while (done < body.size()) {
    ssize_t n = ::write(fd, body.data() + done, body.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return make_error(std::strerror(err));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return make_error(std::strerror(err));
  }
  if (::close(fd) != 0) return make_error(std::strerror(errno));
  return {};
}

bool model_present(const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return !ec && size >= kMinimumModelBytes;
}

Result<std::vector<char>> download(const ModelSource& source) {
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl)
    return make_error(
        "Could not reach the speech-model download server: the HTTP client could not be created");
  Transfer transfer;
  transfer.curl = curl.get();
  char error_buffer[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, source.url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, source.connect_timeout_seconds);
  // A transfer that receives less than one byte a second for the stall time is abandoned.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, source.stall_timeout_seconds);
  if (!source.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, source.ca_file.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  const CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  const std::string client_error = error_buffer[0] ? error_buffer : curl_easy_strerror(rc);

  if (status == 0)  // no answer at all
    return make_error("Could not reach the speech-model download server: " + client_error);
  if (status < 200 || status > 299 || transfer.refused_status) {
    std::string reason = http_reason_phrase(status);
    return make_error("Speech-model download failed with HTTP " + std::to_string(status) +
                      (reason.empty() ? "" : " " + reason));
  }
  if (rc != CURLE_OK) return make_error("Speech-model download was interrupted: " + client_error);
  return std::move(transfer.body);
}

}  // namespace

Result<std::filesystem::path> ModelProvisioner::ensure_model_downloaded(const host::AppDirs& dirs) {
  auto dir = models_dir(dirs);
  if (!dir) return std::move(dir).take_error();
  const auto model_path = *dir / kModelFileName;
  if (model_present(model_path)) return model_path;

  std::lock_guard lock(download_mutex_);
  if (model_present(model_path)) return model_path;  // an earlier caller just installed it

  auto temp_path = model_path;
  temp_path += ".download";

  auto body = download(source_);
  if (!body) return std::move(body).take_error();
  if (body->size() < kMinimumModelBytes)
    return make_error("Downloaded speech model is smaller than expected (" +
                      std::to_string(body->size()) +
                      " bytes) — the download likely failed partway.");
  const std::string actual = sha1_hex(*body);
  if (actual != lower(source_.sha1))
    return make_error("Downloaded speech model does not match its published checksum (SHA-1 " +
                      actual + ", expected " + lower(source_.sha1) +
                      ") — the download was discarded.");
  if (auto written = write_file(temp_path, *body); !written)
    return make_error("Could not write speech model file: " + written.error());
  body->clear();
  body->shrink_to_fit();
  std::error_code ec;
  std::filesystem::rename(temp_path, model_path, ec);
  if (ec) return make_error("Could not finalize speech model file: " + ec.message());
  return model_path;
}

}  // namespace tvh::voice
