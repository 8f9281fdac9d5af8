#pragma once
// Routes one bridge call: plugin commands ("plugin:<name>|<command>") pass the permission
// set and go to their plugin; every other name goes to the application's command handler.
// The answers for what nobody handles are "Command <name> not found".

#include <memory>
#include <vector>

#include "acl.h"
#include "builder.h"
#include "invocation.h"
#include "plugin.h"

namespace tvh::host {

class Router {
 public:
  Router(const PermissionSet& permissions, std::vector<std::unique_ptr<Plugin>>& plugins,
         CommandHandler commands)
      : permissions_(permissions), plugins_(plugins), commands_(std::move(commands)) {}

  // Answers `inv` now or later through its responder; never throws.
  void route(Invocation& inv, const CallOrigin& origin, AppHandle& app) const;

 private:
  Plugin* find_plugin(std::string_view name) const;

  const PermissionSet& permissions_;
  std::vector<std::unique_ptr<Plugin>>& plugins_;
  CommandHandler commands_;
};

}  // namespace tvh::host
