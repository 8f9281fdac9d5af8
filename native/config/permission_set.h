#pragma once
// The plugin commands the page may call: every key is granted to window "main" for pages
// served from the embedded assets only.

#include "host/core/acl.h"

namespace tvh::config {

host::PermissionSet permission_set();

}  // namespace tvh::config
