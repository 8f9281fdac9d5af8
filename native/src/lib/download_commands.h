#pragma once
// Rows of the command table for the four download commands. start and resume answer when
// the copy run ends; pause and cancel run inline on the main thread and only set flags.

#include "host/core/app_handle.h"
#include "host/core/invocation.h"

namespace tvh::app {

void start_download_command(host::Invocation& inv, host::AppHandle& app);
void resume_download_command(host::Invocation& inv, host::AppHandle& app);
void pause_download_command(host::Invocation& inv, host::AppHandle& app);
void cancel_download_command(host::Invocation& inv, host::AppHandle& app);

}  // namespace tvh::app
