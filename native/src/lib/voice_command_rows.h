#pragma once
// Adapters of the two voice commands for the command table.

#include "host/core/app_handle.h"
#include "host/core/invocation.h"

namespace tvh::app {

void start_voice_capture_command(host::Invocation& inv, host::AppHandle& app);
void stop_voice_capture_command(host::Invocation& inv, host::AppHandle& app);

}  // namespace tvh::app
