#pragma once
// Commands that exist only in the end-to-end build started with --automation: they put the
// host into situations the real commands reach only through faults, so the end-to-end tests
// can watch the page's side of them, or give the benchmarks the bridge's bare round trip.

#include <span>

#include "command_table.h"

namespace tvh::app {

std::span<const CommandRow> automation_commands();

}  // namespace tvh::app
