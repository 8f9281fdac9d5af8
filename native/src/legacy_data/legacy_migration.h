#pragma once
// One-time copy of the files an older installation kept under the previous application
// identifier into the current per-user directories. Never deletes, overwrites or blocks
// start-up: problems go to standard error and the next start tries again.

#include <filesystem>
#include <ostream>
#include <string_view>

#include "host/core/app_dirs.h"
#include "host/core/app_handle.h"
#include "host/core/result.h"

namespace tvh::legacy_data {

inline constexpr std::string_view kLegacyIdentifier = "velmora.tarven.admin";
inline constexpr std::string_view kMarkerName = ".legacy-data-migrated";
// A web-view data folder of the old installation; never copied, at any depth.
inline constexpr std::string_view kSkippedFolder = "EBWebView";

// Copies every regular file of `source` (recursively) that is missing under `destination`.
// Each file is written durably under a temporary name in its destination folder and renamed
// into place without ever replacing anything (host/durable_file.h), so neither a failure nor
// a power cut leaves a truncated or empty file behind. Returns the first error; what was
// copied before it stays.
Result<void> copy_missing(const std::filesystem::path& source,
                          const std::filesystem::path& destination);

// The migration over given directories; error lines go to `errors`.
void migrate_dirs(const host::AppDirs& dirs, std::ostream& errors);

// Called once by the setup step, on the main thread, after the window exists.
void migrate_from_legacy_identifier(host::AppHandle& app);

}  // namespace tvh::legacy_data
