#pragma once
// "sqlite:<name>.db" names the file "<name>.db" in the configuration directory. The name
// becomes part of a path, so only [A-Za-z0-9_-]+ is accepted: no separators, no "..".

#include <filesystem>
#include <string>
#include <string_view>

#include "host/core/result.h"

namespace tvh::host::sql {

struct DatabaseLocation {
  std::string connection;      // the connection string, as the page passes it back
  std::filesystem::path file;  // <config_dir>/<name>.db
};

Result<DatabaseLocation> locate_database(std::string_view connection,
                                         const std::filesystem::path& config_dir);

}  // namespace tvh::host::sql
