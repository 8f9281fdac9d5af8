#pragma once
// Whole-file reading and writing. A write goes to a temporary file beside the target that is
// renamed over it once complete, so a failed write never leaves a half-written file.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/result.h"

namespace tvh::host::fs_plugin {

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path);
Result<void> write_whole_file(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes);

}  // namespace tvh::host::fs_plugin
