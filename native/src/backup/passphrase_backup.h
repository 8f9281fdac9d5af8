#pragma once
// Portable backups sealed with a key derived from the user's passphrase.

#include <string_view>

#include "host/core/app_dirs.h"
#include "host/core/durable_file.h"
#include "host/core/result.h"

namespace tvh::backup {

// Seals "<dbName>.db" into a mode-0 backup file at `dest_path`, replacing a file there only
// with `replace`. The caller has folded the write-ahead log into the database file first.
Result<void> export_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view dest_path, std::string_view db_name,
                           host::Existing existing = host::Existing::replace);

// Opens the backup at `src_path` with the passphrase and swaps it in as "<dbName>.db". The
// caller has closed its connection to the database first.
Result<void> import_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view src_path, std::string_view db_name);

}  // namespace tvh::backup
