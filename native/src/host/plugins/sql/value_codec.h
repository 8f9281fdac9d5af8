#pragma once
// How JSON values become SQLite parameters and result columns become JSON.
//
// Binding:  null → NULL; an integral number (within 64 bits) → INTEGER; any other number →
//           REAL; string → TEXT; array or object → its JSON text; boolean → 'true' / 'false'.
// Decoding: INTEGER and REAL → number; TEXT → string; NULL → null; BLOB → Base64 text.

#include <sqlite3.h>

#include "host/core/json.h"
#include "host/core/result.h"

namespace tvh::host::sql {

// `values` must be an array with one entry per parameter of the statement.
Result<void> bind_values(sqlite3* db, sqlite3_stmt* stmt, const Json& values);

Json column_value(sqlite3_stmt* stmt, int column);

}  // namespace tvh::host::sql
