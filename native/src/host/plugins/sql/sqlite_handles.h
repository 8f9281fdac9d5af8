#pragma once
// Owning handles for SQLite objects. Statements are finalized before their database closes
// because every statement lives only inside one call on the connection's worker thread.

#include <sqlite3.h>

#include <memory>
#include <string>

namespace tvh::host::sql {

struct StatementFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Last resort for a handle nobody closed explicitly (an error path): close_v2 defers the close
// until outstanding statements are gone instead of leaking the file.
struct DatabaseClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseClose>;

// "<SQLite's message> (code N)", N the primary result code, so callers can tell codes apart.
inline std::string sqlite_error_text(sqlite3* db, int code) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return std::string(message ? message : sqlite3_errstr(code)) + " (code " +
         std::to_string(code & 0xff) + ")";
}

}  // namespace tvh::host::sql
