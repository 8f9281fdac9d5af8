#pragma once
// Whole-file reading and writing. A write is durable (host/durable_file.h): a failed write or
// a crash never leaves a half-written file.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/core/result.h"

namespace tvh::host::fs_plugin {

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path);
Result<void> write_whole_file(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes);

}  // namespace tvh::host::fs_plugin
