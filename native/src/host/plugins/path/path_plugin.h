#pragma once
// "plugin:path|…": resolve_directory {directory: "AppData" | …, path?} and the path
// arithmetic queries join {paths}, resolve {paths}, normalize {path}, dirname {path},
// basename {path, ext?}, extname {path}, is_absolute {path}. Nothing here touches the disk.

#include <memory>

#include "host/core/plugin.h"

namespace tvh::host {

std::unique_ptr<Plugin> make_path_plugin();

}  // namespace tvh::host
