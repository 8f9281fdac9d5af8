#pragma once

#include <span>

#include "command_table.h"

namespace tvh::app {

struct RunOptions {
  bool automation = false;  // only the automation build sets it (from --automation)
  // Rows served after the command table's own; only the automation build adds any.
  std::span<const CommandRow> extra_commands;
};

// Assembles the host, builds the context, runs the event loop until the window closes.
void run(const RunOptions& options = {});

}  // namespace tvh::app
