#pragma once
// Dispatch of one application command through a command table.

#include <span>

#include "command_table.h"

namespace tvh::app {

// Returns false when `inv.command` is not in `table` (the host then answers
// "Command <name> not found"). Otherwise runs the row inline (RunsOn::Main) or as a task on
// the worker pool (RunsOn::Workers); a handler that throws answers with the exception's text.
bool dispatch(std::span<const CommandRow> table, host::Invocation& inv, host::AppHandle& app);

}  // namespace tvh::app
