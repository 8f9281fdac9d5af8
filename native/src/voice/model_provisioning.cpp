/*
 * Finds the speech model on disk or fetches it. A call resolves the models directory, returns at
 * once if a large enough file is there, and otherwise takes the provisioner's mutex, looks again
 * and downloads. During the download each chunk goes to the temporary file and then to a running
 * SHA-1, and size, checksum and publication follow in that order. A file already in place is
 * judged by size alone; the checksum belongs to the download path. Failures travel back as error
 * results with readable text.
 */
#include "voice/model_provisioning.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "host/core/durable_file.h"
#include "host/https/https_get.h"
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
  // An existing directory is not an error here, so later calls pass through unchanged.
  std::filesystem::create_directories(dir, ec);
  if (ec) return make_error("Could not create models directory: " + ec.message());
  return dir;
}

namespace {

struct MdDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Each byte gives two digits, high half first: 0xA7 becomes "a7". A 20-byte SHA-1 digest therefore
// becomes 40 characters.
std::string hex(const unsigned char* bytes, unsigned int size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0xf]);
  }
  return out;
}

std::string lower(std::string s) {
  // The cast to unsigned char matters because std::tolower is undefined for negative char values.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The error_code overload turns a missing or unreadable file into "not present" instead of an
// exception. Exactly 104857600 bytes counts as present, one byte less does not.
bool model_present(const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return !ec && size >= kMinimumModelBytes;
}

std::string describe(const host::HttpFailure& failure) {
  using Kind = host::HttpFailure::Kind;
  switch (failure.kind) {
    case Kind::NoAnswer:
      return "Could not reach the speech-model download server: " + failure.detail;
    case Kind::Status: {
      std::string reason = host::http_reason_phrase(failure.status);
      return "Speech-model download failed with HTTP " + std::to_string(failure.status) +
             (reason.empty() ? "" : " " + reason);
    }
    default:
      return "Speech-model download was interrupted: " + failure.detail;
  }
}

// The model (about 148 MB) streams into its durable temporary file and through the hash as it
// arrives; nothing holds the whole of it in memory. Only a complete file of at least the
// minimum size whose checksum matches is published under the model's name; anything else is
// removed with its temporary file.
Result<void> download_into(const ModelSource& source, const std::filesystem::path& model_path) {
  auto file = host::DurableFile::create(model_path);
  if (!file) return make_error("Could not write speech model file: " + file.error());
  std::unique_ptr<EVP_MD_CTX, MdDeleter> hash(EVP_MD_CTX_new());
  if (!hash || EVP_DigestInit_ex(hash.get(), EVP_sha1(), nullptr) != 1)
    return make_error("Could not check the speech model: the hash is unavailable");

  std::uint64_t received = 0;
  std::optional<std::string> write_error;
  host::HttpSink sink;
  // Runs for each received chunk while https_get is working, so capturing locals by reference is
  // enough. A failed write is kept in write_error and ends the callback with false, before the
  // chunk reaches the hash or the count.
  sink.on_chunk = [&](std::span<const std::uint8_t> chunk) {
    if (auto written = file->write(chunk); !written) {
      write_error = written.error();
      return false;
    }
    EVP_DigestUpdate(hash.get(), chunk.data(), chunk.size());
    received += chunk.size();
    return true;
  };
  host::HttpOptions options;
  options.ca_file = source.ca_file;
  options.connect_timeout_s = source.connect_timeout_seconds;
  options.stall_timeout_s = source.stall_timeout_seconds;
  auto failure = host::https_get(source.url, options, sink);
  // Checked before the transfer's own failure, so that a local write problem is not reported as a
  // download problem.
  if (write_error) return make_error("Could not write speech model file: " + *write_error);
  if (failure) return make_error(describe(*failure));

  // The size test comes before the checksum so that a short body gets a message naming the byte
  // count rather than a mismatch.
  if (received < kMinimumModelBytes)
    return make_error("Downloaded speech model is smaller than expected (" +
                      std::to_string(received) + " bytes) — the download likely failed partway.");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  if (EVP_DigestFinal_ex(hash.get(), digest, &digest_size) != 1)
    return make_error("Could not check the speech model: the hash is unavailable");
  const std::string actual = hex(digest, digest_size);
  // Both sides are lower case here, so a checksum configured in upper-case hex still matches.
  if (actual != lower(source.sha1))
    return make_error("Downloaded speech model does not match its published checksum (SHA-1 " +
                      actual + ", expected " + lower(source.sha1) +
                      ") — the download was discarded.");
  // Replacing is needed because a file below the minimum size may already lie under the model's
  // name.
  if (auto placed = file->publish(host::Existing::replace); !placed)
    return make_error("Could not finalize speech model file: " + placed.error());
  return {};
}

}  // namespace

Result<std::filesystem::path> ModelProvisioner::ensure_model_downloaded(const host::AppDirs& dirs) {
  auto dir = models_dir(dirs);
  if (!dir) return std::move(dir).take_error();
  const auto model_path = *dir / kModelFileName;
  if (model_present(model_path)) return model_path;

  // Held through the whole download. The check above runs without it, so callers that find the
  // model never wait.
  std::lock_guard lock(download_mutex_);
  if (model_present(model_path)) return model_path;  // an earlier caller just installed it
  if (auto downloaded = download_into(source_, model_path); !downloaded)
    return std::move(downloaded).take_error();
  return model_path;
}

}  // namespace tvh::voice
