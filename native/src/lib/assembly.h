#pragma once
// Steps of start-up before the context is built: plugins in their fixed order, the setup
// step, managed state and the command handler.

#include "host/builder.h"

namespace tvh::app {

void assemble(host::HostBuilder& builder);

}  // namespace tvh::app
