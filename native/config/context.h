#pragma once
// Builds the application context compiled into the program (run on the context thread).

#include "host/core/context.h"
#include "host/core/result.h"

namespace tvh::config {

Result<host::Context> make_context();

}  // namespace tvh::config
