#include "app_dirs.h"

#include <cstdlib>

namespace tvh::host {
namespace {

// An XDG variable counts only when it holds an absolute path (the XDG base directory rule).
Result<std::filesystem::path> base_dir(const char* xdg_var, const char* home_relative) {
  if (const char* v = std::getenv(xdg_var); v && *v && std::filesystem::path(v).is_absolute())
    return std::filesystem::path(v);
  const char* home = std::getenv("HOME");
  if (!home || !*home) return make_error("could not determine the home directory");
  return std::filesystem::path(home) / home_relative;
}

}  // namespace

Result<AppDirs> resolve_app_dirs(std::string_view identifier) {
  auto config = base_dir("XDG_CONFIG_HOME", ".config");
  if (!config) return std::move(config).take_error();
  auto data = base_dir("XDG_DATA_HOME", ".local/share");
  if (!data) return std::move(data).take_error();
  AppDirs dirs;
  dirs.config_dir = *config / identifier;
  dirs.data_dir = *data / identifier;
  dirs.local_data_dir = dirs.data_dir;
  return dirs;
}

}  // namespace tvh::host
