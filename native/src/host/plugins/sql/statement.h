#pragma once
// Runs exactly one SQL statement with bound values on an open connection. Trailing white
// space, comments and semicolons are allowed after it; any other text is refused before the
// statement runs, so a call can never smuggle in a second statement. Prepared statements are
// kept in the connection's cache between calls.

#include <sqlite3.h>

#include <cstddef>
#include <string_view>

#include "host/core/json.h"
#include "host/core/result.h"
#include "statement_cache.h"

namespace tvh::host::sql {

// The position after the white space, "--" line comments and "/* */" block comments (an
// unterminated one runs to the end) found in `text` from `i` on.
std::size_t skip_blanks(std::string_view text, std::size_t i);

// [rowsAffected, lastInsertId]. rowsAffected counts only rows this statement inserted,
// updated or deleted itself (0 for DDL and queries, even right after an UPDATE).
Result<Json> execute_statement(sqlite3* db, StatementCache& cache, std::string_view query,
                               const Json& values);

// An array of rows, each an object keyed by result column name.
Result<Json> select_statement(sqlite3* db, StatementCache& cache, std::string_view query,
                              const Json& values);

}  // namespace tvh::host::sql
