/*
 * Finds a destination name by trying the requested one and then numbered variants, asking the
 * caller's predicate about each. Nothing is reserved, so a caller must still claim the name in a
 * way that fails if it exists.
 */
#include "free_name.h"

#include <sys/stat.h>

#include <string>

#include "host/core/utf8_text.h"

namespace tvh::downloads {
namespace fs = std::filesystem;

namespace {
constexpr int kMaxNumberedNames = 9999;
}

bool exists_on_disk(const fs::path& path) {
  struct stat st {};
  // lstat looks at a link itself, where stat would report a dangling one as missing.
  return ::lstat(path.c_str(), &st) == 0;
}

fs::path numbered_candidate(const fs::path& requested, int n) {
  const fs::path name = requested.filename();
  std::string stem = name.stem().string();
  if (stem.empty() || !host::is_valid_utf8(stem)) stem = "file";
  std::string candidate = stem + " (" + std::to_string(n) + ")";
  // path::extension() keeps the dot; a name whose only dot leads it has none.
  const std::string extension = name.extension().string();
  // An extension that is not UTF-8 is dropped, while an unusable stem becomes "file", as in "file
  // (1).pdf".
  if (!extension.empty() && host::is_valid_utf8(extension)) candidate += extension;
  return requested.parent_path() / candidate;
}

Result<fs::path> choose_free_path(const fs::path& requested, const NameTaken& taken) {
  if (!taken(requested)) return requested;
  for (int n = 1; n <= kMaxNumberedNames; ++n) {
    fs::path candidate = numbered_candidate(requested, n);
    if (!taken(candidate)) return candidate;
  }
  return make_error(
      "Every numbered name for that destination is already taken — choose another name.");
}

}  // namespace tvh::downloads
