#include "automation_commands.h"

#include <array>

namespace tvh::app {
namespace {

// Returns without answering: the task ends and takes the last copy of the responder with it.
void drop_responder_command(host::Invocation&, host::AppHandle&) {}

// Answers its arguments at once on the main thread: the round trip of the bridge itself, which
// the benchmarks set a query's round trip against.
void echo_command(host::Invocation& inv, host::AppHandle&) { inv.responder.resolve(inv.args); }

}  // namespace

std::span<const CommandRow> automation_commands() {
  static constexpr std::array<CommandRow, 2> rows = {
      CommandRow{"automation_drop_responder", RunsOn::Workers, &drop_responder_command},
      CommandRow{"automation_echo", RunsOn::Main, &echo_command},
  };
  return rows;
}

}  // namespace tvh::app
