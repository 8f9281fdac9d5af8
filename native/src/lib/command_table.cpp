#include "command_table.h"

#include <vector>

#include "voice_command_rows.h"

namespace tvh::app {

// One row per command: {"name", RunsOn::Main | RunsOn::Workers, &adapter}. The services add
// their rows here when they land (backups, downloads, voice).
std::span<const CommandRow> command_table() {
  static const std::vector<CommandRow> rows = {
      {"start_voice_capture", RunsOn::Workers, &start_voice_capture_command},
      {"stop_voice_capture", RunsOn::Workers, &stop_voice_capture_command},
  };
  return rows;
}

}  // namespace tvh::app
