#pragma once
// Whole-file reads. Errors carry only the operating system's description; callers put their
// own sentence in front of it. Writes go through host/durable_file.h.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/result.h"

namespace tvh::backup {

using Bytes = std::vector<std::uint8_t>;

// `spare` bytes of capacity are reserved beyond the file's size, for a caller that grows the
// buffer in place afterwards.
Result<Bytes> read_file_bytes(const std::filesystem::path& path, std::size_t spare = 0);

}  // namespace tvh::backup
