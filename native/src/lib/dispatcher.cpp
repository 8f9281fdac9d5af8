#include "dispatcher.h"

#include <exception>

namespace tvh::app {
namespace {

void call(CommandFn handler, host::Invocation& inv, host::AppHandle& app) {
  try {
    handler(inv, app);
  } catch (const std::exception& e) {
    inv.responder.reject(e.what());
  } catch (...) {
    inv.responder.reject("Command " + inv.command + " failed");
  }
}

}  // namespace

bool dispatch(std::span<const CommandRow> table, host::Invocation& inv, host::AppHandle& app) {
  for (const CommandRow& row : table) {
    if (row.name != inv.command) continue;
    if (row.runs_on == RunsOn::Main) {
      call(row.handler, inv, app);
    } else {
      // The task takes the arguments themselves rather than a copy, so a secret among them
      // exists once and the command that decodes it can wipe it.
      host::Invocation task{inv.command, std::move(inv.args), inv.responder, inv.channel};
      inv.args = Json::object();
      app.workers().post([handler = row.handler, task = std::move(task), &app]() mutable {
        call(handler, task, app);
      });
    }
    return true;
  }
  return false;
}

}  // namespace tvh::app
