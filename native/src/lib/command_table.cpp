/*
 * Lists the application's commands, tying each name to its adapter and to the thread it runs on.
 * dispatch() scans the rows in order and stops at the first matching name, so a second row with
 * the same name would never run.
 */
#include "command_table.h"

#include <vector>

#include "backup_commands.h"
#include "download_commands.h"
#include "voice_command_rows.h"

namespace tvh::app {

// One row per command: {"name", RunsOn::Main | RunsOn::Workers, &adapter}. The services add
// their rows here when they land (backups, downloads, voice).
std::span<const CommandRow> command_table() {
  // Built on the first call and kept until the process ends, so the returned span stays valid for
  // callers that hold on to it.
  static const std::vector<CommandRow> rows = {
      {"pause_download", RunsOn::Main, &pause_download_command},
      {"cancel_download", RunsOn::Main, &cancel_download_command},
      {"start_download", RunsOn::Workers, &start_download_command},
      {"resume_download", RunsOn::Workers, &resume_download_command},
      {"start_voice_capture", RunsOn::Workers, &start_voice_capture_command},
      {"stop_voice_capture", RunsOn::Workers, &stop_voice_capture_command},
      {"export_backup", RunsOn::Workers, &export_backup_command},
      {"import_backup", RunsOn::Workers, &import_backup_command},
      {"create_rotating_backup", RunsOn::Workers, &create_rotating_backup_command},
      {"list_rotating_backups", RunsOn::Workers, &list_rotating_backups_command},
      {"import_rotating_backup", RunsOn::Workers, &import_rotating_backup_command},
  };
  return rows;
}

}  // namespace tvh::app
