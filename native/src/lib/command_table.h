#pragma once
// The application's own commands (no "plugin:" prefix). Each row names a command, the thread
// it runs on and a thin adapter that decodes the arguments with decode_arg and answers through
// the invocation's responder. The permission set does not apply to these commands.

#include <span>
#include <string_view>

#include "host/core/app_handle.h"
#include "host/core/invocation.h"

namespace tvh::app {

enum class RunsOn {
  Main,     // sync: inline on the main thread; must not block (a lookup and a flag store)
  Workers,  // async: one task on the worker pool; blocking work goes on to app.blocking()
};

using CommandFn = void (*)(host::Invocation&, host::AppHandle&);

struct CommandRow {
  std::string_view name;
  RunsOn runs_on;
  CommandFn handler;
};

std::span<const CommandRow> command_table();

}  // namespace tvh::app
