#pragma once
// Whole-file reads and crash-safe whole-file writes. Errors carry only the operating
// system's description; callers put their own sentence in front of it.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/result.h"

namespace tvh::backup {

using Bytes = std::vector<std::uint8_t>;

std::string os_error_text(int errno_value);

// `spare` bytes of capacity are reserved beyond the file's size, for a caller that grows the
// buffer in place afterwards.
Result<Bytes> read_file_bytes(const std::filesystem::path& path, std::size_t spare = 0);

// Writes `data` to a fresh hidden name in the target's folder, flushes it to disk and renames
// it over `target`, so a failure never leaves a truncated file where a good one was. The
// temporary name starts with "." and ends with ".tmp". `mode` is reduced by the umask.
Result<void> write_file_replacing(const std::filesystem::path& target, const Bytes& data,
                                  mode_t mode = 0666);

// A rename is durable only once the folder's entry is on disk. Failure is not reported:
// the rename itself has happened and there is nothing the caller could do about it.
void sync_folder(const std::filesystem::path& folder);

// Creates or truncates `path` and writes `data`, flushed to disk.
Result<void> write_file_in_place(const std::filesystem::path& path, const Bytes& data);

}  // namespace tvh::backup
