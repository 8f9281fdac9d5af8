#pragma once
// The path of the program file this process runs.

#include <filesystem>

namespace tvh::host {

// Read from /proc/self/exe. Once the file has been replaced on disk (an installed update),
// the kernel appends " (deleted)" to that link; the suffix is removed, so the answer still
// names where the program lives. Empty when the link cannot be read.
std::filesystem::path running_executable();

}  // namespace tvh::host
