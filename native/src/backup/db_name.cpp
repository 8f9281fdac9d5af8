/*
 * Accepts a name only when every character is an ASCII letter, digit, "_" or "-".
 */
#include "db_name.h"

#include <algorithm>

namespace tvh::backup {

Result<void> validate_db_name(std::string_view db_name) {
  const auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  };
  // all_of is true for an empty range, so emptiness needs its own test.
  if (db_name.empty() || !std::all_of(db_name.begin(), db_name.end(), allowed)) {
    return make_error(
        "Invalid database name: use only letters, digits, \"-\" and \"_\" (at least one).");
  }
  return {};
}

}  // namespace tvh::backup
