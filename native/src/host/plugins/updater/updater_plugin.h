#pragma once

#include <memory>

#include "host/core/plugin.h"
#include "updater.h"

namespace tvh::updater {

// The updater with its settings and the executable that an installed update replaces.
std::unique_ptr<host::Plugin> make_updater_plugin(UpdaterConfig config,
                                                  std::filesystem::path install_target);

}  // namespace tvh::updater
