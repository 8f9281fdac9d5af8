#pragma once
// Who the application is, the one window it opens and the settings of its plugins.

#include "host/core/context.h"
#include "host/core/csp.h"

namespace tvh::config {

host::AppConfig app_config();
host::ServerOrigins server_origins();

}  // namespace tvh::config
