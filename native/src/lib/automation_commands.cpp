#include "automation_commands.h"

#include <array>

namespace tvh::app {
namespace {

// Returns without answering: the task ends and takes the last copy of the responder with it.
void drop_responder_command(host::Invocation&, host::AppHandle&) {}

}  // namespace

std::span<const CommandRow> automation_commands() {
  static constexpr std::array<CommandRow, 1> rows = {
      CommandRow{"automation_drop_responder", RunsOn::Workers, &drop_responder_command},
  };
  return rows;
}

}  // namespace tvh::app
