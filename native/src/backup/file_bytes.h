#pragma once
// Reads of whole files and of pieces of open files. Errors carry only the operating system's
// description; callers put their own sentence in front of it. Writes go through
// host/durable_file.h.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "host/core/result.h"

namespace tvh::backup {

using Bytes = std::vector<std::uint8_t>;

Result<Bytes> read_file_bytes(const std::filesystem::path& path);

// Fills `out` from `fd`, short only at the end of the file; answers the bytes read.
Result<std::size_t> read_some(int fd, std::span<std::uint8_t> out);

}  // namespace tvh::backup
