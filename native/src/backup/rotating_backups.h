#pragma once
// Automatic snapshots "<dbName>-<millis>.tarvenbackup" sealed with this computer's device
// key, kept in a folder the page names and pruned to the newest `keepCount`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/app_dirs.h"
#include "host/core/json.h"
#include "host/core/result.h"

namespace tvh::backup {

struct BackupFileInfo {
  std::string filename;
  std::string path;
  std::uint64_t size_bytes = 0;
  std::uint64_t created_at_millis = 0;
};

// {"filename", "path", "sizeBytes", "createdAtMillis"} in that order.
Json to_json(const BackupFileInfo& info);

// Milliseconds since 1970-01-01 UTC, or "Clock error: …" for a clock set before 1970.
using MillisClock = std::function<Result<std::uint64_t>()>;
Result<std::uint64_t> system_millis();

// The snapshots of one database in `folder`, in ascending byte order of their names.
Result<std::vector<std::filesystem::path>> rotating_backup_paths(
    const std::filesystem::path& folder, std::string_view db_name);

// Deletes the oldest snapshots beyond `keep_count`; failed deletions are skipped.
Result<void> prune_old_backups(const std::filesystem::path& folder, std::string_view db_name,
                               std::uint64_t keep_count);

// Writes a new snapshot and prunes; answers the snapshot's full path.
Result<std::string> create_rotating_backup(const host::AppDirs& dirs, std::string_view db_name,
                                           std::string_view backups_dir, std::uint64_t keep_count,
                                           const MillisClock& clock = system_millis);

// Newest first; a folder that does not exist gives an empty list.
Result<std::vector<BackupFileInfo>> list_rotating_backups(std::string_view db_name,
                                                          std::string_view backups_dir);

// Opens a device-key snapshot and swaps it in as "<dbName>.db".
Result<void> import_rotating_backup(const host::AppDirs& dirs, std::string_view src_path,
                                    std::string_view db_name);

}  // namespace tvh::backup
