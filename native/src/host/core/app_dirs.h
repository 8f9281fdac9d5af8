#pragma once
// Per-user application directories, named by the application identifier:
//   configuration: $XDG_CONFIG_HOME (else ~/.config) / <identifier>
//   data:          $XDG_DATA_HOME   (else ~/.local/share) / <identifier>
// On Linux the local-data directory is the data directory. Resolving creates nothing.

#include <filesystem>
#include <string_view>

#include "result.h"

namespace tvh::host {

struct AppDirs {
  std::filesystem::path config_dir;
  std::filesystem::path data_dir;
  std::filesystem::path local_data_dir;
};

Result<AppDirs> resolve_app_dirs(std::string_view identifier);

}  // namespace tvh::host
