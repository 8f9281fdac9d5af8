#pragma once
// A host plugin owns the commands "plugin:<name>|<command>". The host checks the permission
// set before a plugin sees a call.

#include <string>
#include <string_view>

#include "app_handle.h"
#include "invocation.h"

namespace tvh::host {

class Plugin {
 public:
  virtual ~Plugin() = default;

  virtual std::string name() const = 0;
  // Called once on the main thread, in registration order, when the application is built.
  virtual void init(AppHandle& app) {}
  // Called on the main thread with the command's own name (for "plugin:sql|execute" that is
  // "execute"; inv.command keeps the full key). Returns false when the plugin has no such command
  // (the host then answers "Command <key> not found"); otherwise the plugin answers `inv` exactly
  // once, now or later from any thread, and must not block the main loop.
  virtual bool handle(std::string_view command, Invocation& inv, AppHandle& app) = 0;
};

}  // namespace tvh::host
