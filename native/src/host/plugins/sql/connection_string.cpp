/*
 * Turns a connection string from the page into a file path, in two checks: first the fixed scheme
 * and suffix, then the characters of the name between them. Only a name that passes both is joined
 * to the configuration directory.
 */
#include "connection_string.h"

#include <algorithm>

namespace tvh::host::sql {
namespace {

constexpr std::string_view kScheme = "sqlite:";
constexpr std::string_view kSuffix = ".db";

// Spelled-out ASCII ranges keep the answer independent of the locale.
bool is_name_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

Result<DatabaseLocation> locate_database(std::string_view connection,
                                         const std::filesystem::path& config_dir) {
  const std::string quoted = "\"" + std::string(connection) + "\"";
  if (!connection.starts_with(kScheme) || !connection.ends_with(kSuffix) ||
      connection.size() < kScheme.size() + kSuffix.size())
    return make_error("invalid database " + quoted + ": expected \"sqlite:<name>.db\"");
  // The length check above keeps this subtraction from wrapping. "sqlite:notes.db" has 15
  // characters: 15 - 7 - 3 leaves the 5 of "notes".
  const std::string_view name =
      connection.substr(kScheme.size(), connection.size() - kScheme.size() - kSuffix.size());
  if (name.empty() || !std::all_of(name.begin(), name.end(), is_name_char))
    return make_error("invalid database name " + quoted +
                      ": a name may hold only letters, digits, '_' and '-'");
  return DatabaseLocation{std::string(connection), config_dir / (std::string(name) + ".db")};
}

}  // namespace tvh::host::sql
