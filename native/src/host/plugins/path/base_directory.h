#pragma once
// Named base directories for "plugin:path|resolve_directory": the application's own
// (AppData, AppConfig, AppLocalData, AppCache, AppLog) and the user's (Home, Temp, Config,
// Data, Cache, Desktop, Document, Download, Picture, Audio, Video, Public, Template).

#include <filesystem>
#include <string>

#include "host/core/app_dirs.h"
#include "host/core/result.h"

namespace tvh::host::path_plugin {

Result<std::filesystem::path> base_directory(const std::string& name, const AppDirs& dirs);

}  // namespace tvh::host::path_plugin
