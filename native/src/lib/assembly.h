#pragma once
// Steps of start-up before the context is built: plugins in their fixed order, the setup
// step, managed state and the command handler.

#include <span>

#include "command_table.h"
#include "host/core/builder.h"

namespace tvh::app {

// `extra_commands` are looked up after the command table's own rows.
void assemble(host::HostBuilder& builder, std::span<const CommandRow> extra_commands = {});

}  // namespace tvh::app
