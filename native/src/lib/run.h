#pragma once

namespace tvh::app {

struct RunOptions {
  bool automation = false;  // only the automation build sets it (from --automation)
};

// Assembles the host, builds the context, runs the event loop until the window closes.
void run(const RunOptions& options = {});

}  // namespace tvh::app
