#include "statement.h"

#include <string>

#include "sqlite_handles.h"
#include "value_codec.h"

namespace tvh::host::sql {
namespace {

// True when `tail` holds only what SQLite itself treats as nothing: white space, comments and
// semicolons.
bool is_empty_tail(std::string_view tail) {
  std::size_t i = skip_blanks(tail, 0);
  while (i < tail.size() && tail[i] == ';') i = skip_blanks(tail, i + 1);
  return i == tail.size();
}

// A statement prepared from exactly one SQL statement, or from the cache when the same text
// passed that check before.
Result<StatementPtr> prepare_one(sqlite3* db, StatementCache& cache, std::string_view query) {
  if (StatementPtr kept = cache.take(query)) return kept;
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v3(db, query.data(), static_cast<int>(query.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, &tail);
  StatementPtr stmt(raw);
  if (rc != SQLITE_OK) return make_error(sqlite_error_text(db, rc));
  if (!stmt) return make_error("the query holds no SQL statement");
  const std::string_view rest(tail, static_cast<std::size_t>(query.data() + query.size() - tail));
  if (!is_empty_tail(rest))
    return make_error("only one SQL statement per call is allowed; found more text after it: \"" +
                      std::string(rest.substr(0, 60)) + "\"");
  return stmt;
}

// The statement for this call with its values bound; it goes back to the cache afterwards.
Result<LentStatement> lend(sqlite3* db, StatementCache& cache, std::string_view query,
                           const Json& values) {
  auto stmt = prepare_one(db, cache, query);
  if (!stmt) return std::move(stmt).take_error();
  LentStatement lent(&cache, std::string(query), std::move(*stmt));
  if (auto bound = bind_values(db, lent.get(), values); !bound)
    return std::move(bound).take_error();
  return lent;
}

}  // namespace

std::size_t skip_blanks(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (text.substr(i, 2) == "--") {
      const auto end = text.find('\n', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (text.substr(i, 2) == "/*") {
      const auto end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

Result<Json> execute_statement(sqlite3* db, StatementCache& cache, std::string_view query,
                               const Json& values) {
  auto stmt = lend(db, cache, query, values);
  if (!stmt) return std::move(stmt).take_error();
  // sqlite3_changes() keeps the count of the last INSERT/UPDATE/DELETE, so it would repeat an
  // earlier statement's count after DDL. The total only moves when this statement changed rows.
  const auto total_before = sqlite3_total_changes64(db);
  int rc;
  while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return make_error(sqlite_error_text(db, rc));
  const auto changed = sqlite3_total_changes64(db) != total_before ? sqlite3_changes64(db) : 0;
  return Json::array({changed, static_cast<std::int64_t>(sqlite3_last_insert_rowid(db))});
}

Result<Json> select_statement(sqlite3* db, StatementCache& cache, std::string_view query,
                              const Json& values) {
  auto stmt = lend(db, cache, query, values);
  if (!stmt) return std::move(stmt).take_error();
  sqlite3_stmt* s = stmt->get();
  Json rows = Json::array();
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    // Read after the step: a kept statement is prepared again inside its first step when the
    // schema changed since ("SELECT *" then answers the columns the table has now).
    const int columns = sqlite3_column_count(s);
    Json row = Json::object();
    for (int i = 0; i < columns; ++i) {
      const char* name = sqlite3_column_name(s, i);
      row[name ? name : ""] = column_value(s, i);
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) return make_error(sqlite_error_text(db, rc));
  return rows;
}

}  // namespace tvh::host::sql
