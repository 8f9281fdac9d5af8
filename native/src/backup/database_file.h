#pragma once
// The user's database file "<dbName>.db" in the application configuration directory (where
// the SQL plugin opens "sqlite:<dbName>.db"), and its replacement by restored bytes.

#include <filesystem>
#include <functional>
#include <string_view>

#include "backup_format.h"
#include "host/core/app_dirs.h"
#include "host/core/result.h"

namespace tvh::backup {

// Checks the name and creates the configuration directory when missing.
Result<std::filesystem::path> db_path(const host::AppDirs& dirs, std::string_view db_name);

// Writes the restored database into the sink it is given; its failure stops the restore.
using DatabaseWriter = std::function<Result<void>(const ByteSink&)>;

// Replaces the database file with the bytes `write` produces: they go to a durable temporary
// file beside it first, and nothing else happens unless `write` succeeds and the bytes start
// with the SQLite header. Then the "-wal" and "-shm" companions are moved aside, the
// temporary file is renamed over the database, and only then are the moved companions
// deleted. When the rename fails the companions are put back, so the old database stays
// whole with its log.
Result<void> swap_in(const host::AppDirs& dirs, std::string_view db_name,
                     const DatabaseWriter& write);

}  // namespace tvh::backup
