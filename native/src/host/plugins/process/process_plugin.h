#pragma once
// "plugin:process|restart": starts the running executable again, with the same arguments and
// environment, then ends this process. The new process is started directly (no shell). The
// call is not answered when it succeeds: the page that made it goes away.

#include <functional>
#include <memory>

#include "host/core/plugin.h"

namespace tvh::host {

// Ends this process after the new one has started. The default quits the GTK main loop when
// it runs (so the host shuts down in order) and exits otherwise.
using ProcessEnder = std::function<void()>;

std::unique_ptr<Plugin> make_process_plugin(ProcessEnder end = {});

}  // namespace tvh::host
