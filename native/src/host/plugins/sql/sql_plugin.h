#pragma once
// "plugin:sql|load", "execute", "select" and "close": the page's SQLite databases in the
// configuration directory. Bound values and result columns: see value_codec.h.

#include <memory>

#include "host/core/plugin.h"

namespace tvh::host {

std::unique_ptr<Plugin> make_sql_plugin();

}  // namespace tvh::host
