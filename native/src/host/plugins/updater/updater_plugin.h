#pragma once

#include <memory>

#include "host/plugin.h"
#include "updater.h"

namespace tvh::updater {

// The plugin built with this build's settings (endpoint, public key, version, time-outs).
std::unique_ptr<host::Plugin> make_updater_plugin();

// The same plugin with explicit settings and install target (tests).
std::unique_ptr<host::Plugin> make_updater_plugin(UpdaterConfig config,
                                                  std::filesystem::path install_target);

}  // namespace tvh::updater
