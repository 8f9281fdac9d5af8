#pragma once
// "plugin:dialog|open" and "plugin:dialog|save": GTK file choosers, modal on the main window,
// answering the picked path (an array of paths for `multiple`) or null when cancelled. Every
// picked file or folder joins the file-system scope of this run.

#include <memory>

#include "host/core/plugin.h"

namespace tvh::host {

std::unique_ptr<Plugin> make_dialog_plugin();

}  // namespace tvh::host
