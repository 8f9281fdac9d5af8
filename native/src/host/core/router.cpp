#include "router.h"

#include <exception>

namespace tvh::host {

Plugin* Router::find_plugin(std::string_view name) const {
  for (auto& p : plugins_)
    if (p->name() == name) return p.get();
  return nullptr;
}

void Router::route(Invocation& inv, const CallOrigin& origin, AppHandle& app) const {
  const std::string not_found = "Command " + inv.command + " not found";
  try {
    if (is_plugin_command(inv.command)) {
      if (auto allowed = permissions_.check(inv.command, origin); !allowed) {
        inv.responder.reject(allowed.error());
        return;
      }
      std::string_view rest = std::string_view(inv.command).substr(7);
      auto bar = rest.find('|');
      Plugin* plugin = bar == std::string_view::npos ? nullptr : find_plugin(rest.substr(0, bar));
      if (!plugin || !plugin->handle(rest.substr(bar + 1), inv, app))
        inv.responder.reject(not_found);
      return;
    }
    // Application commands are open to the main window's embedded pages only: a page from
    // anywhere else never reaches the file and backup commands.
    if (origin.context != PageContext::Local) {
      inv.responder.reject("Command " + inv.command + " not allowed by ACL");
      return;
    }
    if (!commands_ || !commands_(inv, app)) inv.responder.reject(not_found);
  } catch (const std::exception& e) {
    inv.responder.reject(e.what());
  }
}

}  // namespace tvh::host
