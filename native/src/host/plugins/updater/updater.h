#pragma once
// Self-update: the release manifest, the check against the running version, and the signed
// package's download and installation over the running executable.
//
// Manifest ("latest.json" at the configured endpoint):
//   {"version": "1.0.13", "notes": "…", "pub_date": "2026-12-01T09:00:00Z",
//    "url": "https://…/tvh-admin-1.0.13", "signature": "<the package's .minisig file text>"}
// The package is the new application executable itself.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/result.h"
#include "host/https/https_get.h"

namespace tvh::updater {

struct UpdaterConfig {
  std::string endpoint;         // HTTPS URL of the manifest
  std::string public_key;       // minisign public key (Base64 of the key file, or its text)
  std::string current_version;  // the running application's version
  host::HttpOptions http;
};

struct UpdateInfo {
  std::string version;
  std::string notes;
  std::string pub_date;
  std::string url;
  std::string signature;
};

struct InstallProgress {
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<void(std::uint64_t chunk_length)> progress;
  std::function<void()> finished;
};

Result<UpdateInfo> parse_manifest(std::string_view json_text);

// nullopt when the manifest's version is not newer than the running one.
Result<std::optional<UpdateInfo>> check_for_update(const UpdaterConfig& config);

// Downloads the package beside `target`, verifies its signature under the configured key and
// only then renames it over `target`. Any failure leaves `target` untouched and removes the
// partial download.
Result<void> download_and_install(const UpdaterConfig& config, const UpdateInfo& update,
                                  const std::filesystem::path& target,
                                  const InstallProgress& progress);

}  // namespace tvh::updater
