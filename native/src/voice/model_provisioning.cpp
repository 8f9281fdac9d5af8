#include "voice/model_provisioning.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <system_error>
#include <vector>

#include "host/https_get.h"
#include "voice/model_settings.h"

namespace tvh::voice {

ModelSource ModelSource::configured() {
  return ModelSource{settings::kModelUrl, settings::kModelSha1, settings::kConnectTimeoutSeconds,
                     settings::kStallTimeoutSeconds, ""};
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

struct MdDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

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
  host::HttpOptions options;
  options.ca_file = source.ca_file;
  options.connect_timeout_s = source.connect_timeout_seconds;
  options.stall_timeout_s = source.stall_timeout_seconds;
  std::vector<char> body;
  host::HttpSink sink;
  sink.on_chunk = [&body](std::span<const std::uint8_t> chunk) {
    body.insert(body.end(), chunk.begin(), chunk.end());
    return true;
  };
  auto failure = host::https_get(source.url, options, sink);
  if (!failure) return body;
  using Kind = host::HttpFailure::Kind;
  switch (failure->kind) {
    case Kind::NoAnswer:
      return make_error("Could not reach the speech-model download server: " + failure->detail);
    case Kind::Status: {
      std::string reason = host::http_reason_phrase(failure->status);
      return make_error("Speech-model download failed with HTTP " +
                        std::to_string(failure->status) + (reason.empty() ? "" : " " + reason));
    }
    default:
      return make_error("Speech-model download was interrupted: " + failure->detail);
  }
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
