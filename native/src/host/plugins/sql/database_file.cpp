#include "database_file.h"

#include <string>
#include <system_error>

namespace tvh::host::sql {
namespace {

Result<std::string> single_text(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StatementPtr stmt(raw);
  if (rc != SQLITE_OK) return make_error(sqlite_error_text(db, rc));
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return std::string(text ? text : "");
  }
  if (rc == SQLITE_DONE) return std::string();
  return make_error(sqlite_error_text(db, rc));
}

// True while a statement of this connection is running: SQL prepared then is SQLite's own
// inner work of that statement, never text from the page.
bool statement_running(sqlite3* db) {
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
    if (sqlite3_stmt_busy(s)) return true;
  }
  return false;
}

// The connection reaches only its own file: an attached database would be created and written
// wherever its name points, past the rule that keeps database names inside the configuration
// folder. The name may be a literal, a bound value or any expression, and only a literal
// reaches the authorizer, so every ATTACH and DETACH of the page's SQL is refused. VACUUM INTO
// attaches its target by a literal name and is refused with it. A plain VACUUM attaches an
// unnamed temporary database (the literal '') from inside its own run, which names no file,
// so that one alone stays allowed.
int authorize(void* connection, int action, const char* first, const char*, const char*,
              const char*) {
  if (action == SQLITE_DETACH) return SQLITE_DENY;
  if (action != SQLITE_ATTACH) return SQLITE_OK;
  const bool vacuum_scratch =
      first && *first == '\0' && statement_running(static_cast<sqlite3*>(connection));
  return vacuum_scratch ? SQLITE_OK : SQLITE_DENY;
}

}  // namespace

Result<DatabasePtr> open_database_file(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec)
    return make_error("could not create the folder " + file.parent_path().string() + ": " +
                      ec.message());
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DatabasePtr db(raw);
  if (rc != SQLITE_OK) return make_error(sqlite_error_text(db.get(), rc));
  sqlite3_extended_result_codes(db.get(), 1);
  // Another connection to the file (this process's previous one still closing, or the previous
  // run of the application) makes a call wait for its lock instead of failing at once.
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_set_authorizer(db.get(), &authorize, db.get());

  auto mode = single_text(db.get(), "PRAGMA journal_mode=WAL");
  if (!mode) return std::move(mode).take_error();
  if (*mode != "wal")
    return make_error("could not switch " + file.string() +
                      " to write-ahead logging (journal mode is \"" + *mode + "\")");
  auto secure = single_text(db.get(), "PRAGMA secure_delete=ON");
  if (!secure) return std::move(secure).take_error();
  if (*secure != "1") return make_error("could not turn on secure_delete for " + file.string());
  // Reading the schema proves the file is a database now rather than at the first call, and
  // opens the write-ahead log, so its companions exist once the load has answered.
  auto schema = single_text(db.get(), "SELECT count(*) FROM sqlite_master");
  if (!schema) return std::move(schema).take_error();
  return db;
}

Result<void> close_database_file(DatabasePtr db) {
  if (!db) return {};
  if (!sqlite3_get_autocommit(db.get()))
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3* raw = db.release();
  const int rc = sqlite3_close(raw);
  if (rc != SQLITE_OK) {
    std::string text = sqlite_error_text(raw, rc);
    sqlite3_close_v2(raw);
    return make_error("could not close the database: " + text);
  }
  return {};
}

}  // namespace tvh::host::sql
