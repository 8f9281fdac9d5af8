#pragma once
// The user's database file "<dbName>.db" in the application configuration directory (where
// the SQL plugin opens "sqlite:<dbName>.db"), and its replacement by restored bytes.

#include <filesystem>
#include <string_view>

#include "file_bytes.h"
#include "host/app_dirs.h"
#include "host/result.h"

namespace tvh::backup {

// Checks the name and creates the configuration directory when missing.
Result<std::filesystem::path> db_path(const host::AppDirs& dirs, std::string_view db_name);

// Replaces the database file with `database` (which must start with the SQLite header):
// the bytes go to a durable temporary file beside it first; the "-wal" and "-shm" companions
// are moved aside, the temporary file is renamed over the database, and only then are the
// moved companions deleted. When the rename fails the companions are put back, so the old
// database stays whole with its log.
Result<void> swap_in(const host::AppDirs& dirs, std::string_view db_name, const Bytes& database);

}  // namespace tvh::backup
