#pragma once
// The "tvh" URI scheme: answers every request of the embedded origin from the asset table.

#include <webkit2/webkit2.h>

#include <string>

#include "host/core/asset_table.h"

namespace tvh::host {

// Registers the scheme on `context` as secure and CORS-enabled. `assets` must outlive the
// context; every response carries `csp` as its Content-Security-Policy.
void register_asset_scheme(WebKitWebContext* context, const AssetTable& assets, std::string csp);

}  // namespace tvh::host
