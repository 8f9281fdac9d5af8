/*
 * Fetches the release manifest, decides whether it offers a newer version, and installs the signed
 * package over the target executable. The check downloads the manifest into memory under a size
 * limit, validates its fields and compares versions; the UpdateInfo it yields is the input of the
 * install. The install streams the package into a temporary file, reads that file back, verifies
 * the signature, and only then sets permissions and publishes it under the target's name. Errors
 * come back as Results with a sentence to show, and no state is kept here between calls.
 */
#include "updater.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "host/core/durable_file.h"
#include "host/core/json.h"
#include "host/core/os_error.h"
#include "minisign.h"
#include "semver.h"

namespace tvh::updater {
namespace {

// 1 << 20 is 1,048,576 bytes; a manifest of exactly that size still passes.
constexpr std::size_t kMaxManifestBytes = 1 << 20;

// One sentence for a failed download, naming what went wrong.
std::string describe(const host::HttpFailure& failure, const std::string& url) {
  using Kind = host::HttpFailure::Kind;
  if (failure.kind == Kind::Status) {
    std::string text = "HTTP " + std::to_string(failure.status);
    if (auto phrase = host::http_reason_phrase(failure.status); !phrase.empty())
      text += " " + phrase;
    return text;
  }
  if (failure.kind == Kind::Stopped) return failure.detail;
  if (failure.timed_out) return "the server stopped answering: " + failure.detail;
  if (failure.cut_short) return "the download was cut short: " + failure.detail;
  return "could not download " + url + ": " + failure.detail;
}

Result<std::string> https_get_text(const std::string& url, const host::HttpOptions& options,
                                   std::size_t max_bytes) {
  std::string body;
  bool too_large = false;
  host::HttpSink sink;
  sink.on_chunk = [&](std::span<const std::uint8_t> chunk) {
    // Tested before appending, so body never grows past max_bytes, even when the server sends
    // more.
    if (body.size() + chunk.size() > max_bytes) {
      too_large = true;
      return false;
    }
    body.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
    return true;
  };
  auto failure = host::https_get(url, options, sink);
  // Tested before the transfer's own failure, so a download ended by the limit is reported as too
  // large and not as a network problem.
  if (too_large) return make_error("the answer from " + url + " is too large");
  if (failure) return make_error(describe(*failure, url));
  return body;
}

}  // namespace

Result<UpdateInfo> parse_manifest(std::string_view json_text) {
  const std::string bad = "The update manifest is malformed";
  // With exceptions turned off, malformed text gives a discarded value, which the next line turns
  // into an ordinary error.
  Json doc = Json::parse(json_text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return make_error(bad + ": not a JSON object.");
  // A null field counts as missing: an error when required, otherwise an empty string. A value of
  // another type is an error even in an optional field.
  auto text_field = [&](const char* key, bool required) -> Result<std::string> {
    if (!doc.contains(key) || doc[key].is_null()) {
      if (required) return make_error(bad + ": \"" + key + "\" is missing.");
      return std::string();
    }
    if (!doc[key].is_string()) return make_error(bad + ": \"" + key + "\" is not a text.");
    return doc[key].get<std::string>();
  };
  UpdateInfo info;
  // Fields are read in this order and the first bad one ends the parse, so its name is the one in
  // the error.
  for (auto [key, out, required] :
       {std::tuple{"version", &info.version, true}, std::tuple{"notes", &info.notes, false},
        std::tuple{"pub_date", &info.pub_date, false}, std::tuple{"url", &info.url, true},
        std::tuple{"signature", &info.signature, true}}) {
    auto v = text_field(key, required);
    if (!v) return std::move(v).take_error();
    *out = std::move(v).value();
  }
  if (!SemVer::parse(info.version))
    return make_error(bad + ": \"" + info.version + "\" is not a version.");
  if (info.url.rfind("https://", 0) != 0)
    return make_error(bad + ": the package address is not an HTTPS address.");
  return info;
}

Result<std::optional<UpdateInfo>> check_for_update(const UpdaterConfig& config) {
  if (config.endpoint.empty()) return make_error("No update server is configured for this build.");
  auto current = SemVer::parse(config.current_version);
  if (!current)
    return make_error("The running version is not a version: " + config.current_version);
  auto body = https_get_text(config.endpoint, config.http, kMaxManifestBytes);
  if (!body) return make_error("Could not check for updates: " + body.error());
  auto info = parse_manifest(*body);
  if (!info) return std::move(info).take_error();
  // Dereferenced below without a test, because parse_manifest has already refused a version that
  // does not parse.
  auto offered = SemVer::parse(info->version);
  // Equal and older versions both count as no update: a running 1.0.13 is not offered 1.0.13 or
  // 1.0.13-rc.1.
  if (compare(*offered, *current) != std::strong_ordering::greater)
    return std::optional<UpdateInfo>{};
  return std::optional<UpdateInfo>(std::move(info).value());
}

Result<void> download_and_install(const UpdaterConfig& config, const UpdateInfo& update,
                                  const std::filesystem::path& target,
                                  const InstallProgress& progress) {
  // Key and signature are parsed before the temporary file and the download, so a malformed one
  // costs no traffic.
  auto key = MinisignPublicKey::parse(config.public_key);
  if (!key) return std::move(key).take_error();
  auto sig = MinisignSignature::parse(update.signature);
  if (!sig) return std::move(sig).take_error();

  auto temp = host::DurableFile::create(target, 0755);
  if (!temp)
    return make_error("Could not write the update next to the application: " + temp.error());

  std::optional<std::string> write_error;
  host::HttpSink sink;
  sink.on_start = [&](std::optional<std::uint64_t> length) {
    if (progress.started) progress.started(length);
  };
  sink.on_chunk = [&](std::span<const std::uint8_t> chunk) {
    if (auto written = temp->write(chunk); !written) {
      write_error = written.error();
      return false;
    }
    if (progress.progress) progress.progress(chunk.size());
    return true;
  };
  auto failure = host::https_get(update.url, config.http, sink);
  // A failed write ends the download from inside on_chunk, so its cause is reported ahead of
  // whatever https_get returned.
  if (write_error) return make_error("Could not write the update: " + *write_error);
  if (failure)
    return make_error("Could not download the update: " + describe(*failure, update.url));
  // Tells the caller only that the bytes have arrived; verification and installation can still
  // fail after this.
  if (progress.finished) progress.finished();

  // The signature is checked over what is read back from the temporary file, not over the chunks
  // as they came in. The whole package is held in memory for this.
  std::ifstream in(temp->temp_path(), std::ios::binary);
  std::vector<std::uint8_t> package((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return make_error("Could not read the downloaded update.");
  if (auto verified = minisign_verify(*key, *sig, package); !verified) return verified;

  // The new program keeps the permissions of the one it replaces, and stays runnable.
  struct stat st {};
  // Without an existing target the mode is 0755. The owner's execute bit is added below, so a
  // target with 0644 gives 0744.
  const mode_t mode = (::stat(target.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0755;
  // Set through the open descriptor before publishing, so the target's name never shows a program
  // with the wrong permissions; fchmod is also not subject to the umask.
  if (::fchmod(temp->fd(), mode | S_IXUSR) != 0)
    return make_error("Could not install the update: " + host::os_error_text(errno));
  if (auto placed = temp->publish(host::Existing::replace); !placed)
    return make_error("Could not install the update: " + placed.error());
  return {};
}

}  // namespace tvh::updater
