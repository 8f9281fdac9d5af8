/*
 * Reads the process's own link under /proc and strips the kernel's marker.
 */
#include "running_executable.h"

#include <string>
#include <string_view>
#include <system_error>

namespace tvh::host {

std::filesystem::path running_executable() {
  std::error_code ec;
  std::filesystem::path link = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::string text = link.string();
  constexpr std::string_view kDeleted = " (deleted)";
  // "/opt/app (deleted)" has 18 characters; 18 - 10 leaves "/opt/app".
  if (text.ends_with(kDeleted)) text.resize(text.size() - kDeleted.size());
  return text;
}

}  // namespace tvh::host
