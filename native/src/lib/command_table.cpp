#include "command_table.h"

#include <vector>

namespace tvh::app {

// One row per command: {"name", RunsOn::Main | RunsOn::Workers, &adapter}. The services add
// their rows here when they land (backups, downloads, voice).
std::span<const CommandRow> command_table() {
  static const std::vector<CommandRow> rows = {};
  return rows;
}

}  // namespace tvh::app
