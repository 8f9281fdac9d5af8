#pragma once
// A damaged database file is never deleted: it is moved aside, with its write-ahead log and
// shared-memory companions, to "<name>.damaged-<UTC time>.db" beside it, so a fresh file can
// take its name and whatever can still be read in it is kept. The new name has a dot in it,
// which no connection string accepts: nothing opens it as the user's database by mistake.

#include <filesystem>
#include <string>

#include "host/core/result.h"

namespace tvh::host::sql {

// Answers the path the main file now has. A file that does not exist is an error.
Result<std::string> set_database_aside(const std::filesystem::path& file);

}  // namespace tvh::host::sql
