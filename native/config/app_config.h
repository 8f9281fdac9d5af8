#pragma once
// Who the application is, the one window it opens and the settings of its plugins.

#include "host/context.h"
#include "host/csp.h"

namespace tvh::config {

host::AppConfig app_config();
host::ServerOrigins server_origins();

}  // namespace tvh::config
