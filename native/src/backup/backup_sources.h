#pragma once
// Reading what a backup command starts from, piece by piece, with the sentences the page
// shows on failure.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backup_format.h"
#include "host/core/result.h"
#include "host/core/unique_fd.h"

namespace tvh::backup {

// An open input file; every read error carries the sentence for that file in front of the
// operating system's description.
class SourceFile {
 public:
  SourceFile(host::UniqueFd fd, std::string error_prefix)
      : fd_(std::move(fd)), error_prefix_(std::move(error_prefix)) {}

  // Reads from where the last read ended; valid while this object lives.
  ByteSource reader();

 private:
  host::UniqueFd fd_;
  std::string error_prefix_;
};

// "Could not read local database at <path>: <OS error>" on failure.
Result<SourceFile> open_database(const std::filesystem::path& db);

struct OpenedBackup {
  SourceFile rest;  // what follows the header and owner block: ciphertext and tag
  std::array<std::uint8_t, kHeaderSize> header{};
  Bytes owner_block;                 // length and JSON; empty in version 1
  std::optional<BackupOwner> owner;  // whom the owner block names
};

// "Could not read backup file at <path>: <OS error>" on failure; a file under the 34-byte
// header gives "Backup file is too small or corrupted." A version 2 file's owner block is read
// too (its header is checked for that); a file of another version is left to check_header.
Result<OpenedBackup> open_backup_file(std::string_view src_path);

}  // namespace tvh::backup
