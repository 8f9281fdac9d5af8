#pragma once
// "plugin:fs|read_file" {path} → the file's bytes as Base64 text, and
// "plugin:fs|write_file" {path, data: Base64 text} → null; only for files and folders the
// user picked in a dialog of this run (see host/fs_scope.h).

#include <memory>

#include "host/core/plugin.h"

namespace tvh::host {

std::unique_ptr<Plugin> make_fs_plugin();

}  // namespace tvh::host
