#pragma once
// Reading what a backup command starts from, with the sentences the page shows on failure.

#include <filesystem>
#include <string_view>

#include "file_bytes.h"
#include "host/result.h"

namespace tvh::backup {

// "Could not read local database at <path>: <OS error>" on failure.
Result<Bytes> read_database(const std::filesystem::path& db);

// "Could not read backup file at <path>: <OS error>" on failure; a file under the 34-byte
// header gives "Backup file is too small or corrupted."
Result<Bytes> read_backup_file(std::string_view src_path);

}  // namespace tvh::backup
