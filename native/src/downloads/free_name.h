#pragma once
// Choosing a destination name that no file (and no other registered copy) already holds:
// "report.pdf" → "report (1).pdf", "archive.tar.gz" → "archive.tar (1).gz",
// "notes" → "notes (1)", ".profile" → ".profile (1)".

#include <filesystem>
#include <functional>

#include "host/core/result.h"

namespace tvh::downloads {

using NameTaken = std::function<bool(const std::filesystem::path&)>;

// True when anything (a file, a folder, a dangling link) has this name.
bool exists_on_disk(const std::filesystem::path& path);

// The n-th numbered name for `requested`, in the same folder.
std::filesystem::path numbered_candidate(const std::filesystem::path& requested, int n);

// `requested` itself when it is free, else the first free numbered name (n = 1 … 9999).
// When all of them are taken the copy is refused rather than replacing a file.
Result<std::filesystem::path> choose_free_path(const std::filesystem::path& requested,
                                               const NameTaken& taken);

}  // namespace tvh::downloads
