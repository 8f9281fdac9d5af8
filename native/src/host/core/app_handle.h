#pragma once
// What a plugin or an application command may reach of the running application. Every
// method is safe to call from any thread; the host moves GTK and WebKit work to the main loop.

#include <string>
#include <string_view>

#include "app_dirs.h"
#include "json.h"
#include "state_registry.h"
#include "thread_pool.h"

namespace tvh::host {

class AppHandle {
 public:
  virtual ~AppHandle() = default;

  virtual const AppDirs& dirs() const = 0;
  virtual StateRegistry& state() = 0;
  virtual ThreadPool& workers() = 0;   // asynchronous commands
  virtual ThreadPool& blocking() = 0;  // copies, encryption of whole files, transcription

  // Sends an event to every page listening for `event` (queued until the page is ready).
  virtual void emit(std::string_view event, const Json& payload) = 0;
  // Posts {channel, payload} to the page for a call's one-shot progress channel.
  virtual void send_channel(std::string_view channel, const Json& payload) = 0;
};

}  // namespace tvh::host
