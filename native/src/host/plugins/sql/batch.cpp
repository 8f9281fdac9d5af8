#include "batch.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "sqlite_handles.h"
#include "statement.h"
#include "statement_cache.h"

namespace tvh::host::sql {
namespace {

constexpr std::string_view kSavepoint = "tvh_batch";

// The first word of the statement, upper-cased, past white space and comments.
std::string first_keyword(std::string_view query) {
  std::size_t i = skip_blanks(query, 0);
  std::string word;
  while (i < query.size() && std::isalpha(static_cast<unsigned char>(query[i])))
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(query[i++])));
  return word;
}

bool controls_transaction(std::string_view query) {
  static constexpr std::array<std::string_view, 6> kWords = {"BEGIN",    "COMMIT",  "END",
                                                             "ROLLBACK", "RELEASE", "SAVEPOINT"};
  const std::string word = first_keyword(query);
  for (auto w : kWords)
    if (word == w) return true;
  return false;
}

Result<void> run_plain(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return {};
  std::string text = std::string(message ? message : sqlite3_errstr(rc)) + " (code " +
                     std::to_string(rc & 0xff) + ")";
  sqlite3_free(message);
  return make_error(text);
}

// The batch's own transaction: a transaction of its own, or a savepoint inside the caller's.
class BatchTransaction {
 public:
  explicit BatchTransaction(sqlite3* db) : db_(db), nested_(sqlite3_get_autocommit(db) == 0) {}

  Result<void> begin() {
    // IMMEDIATE takes the write lock at once: a deferred transaction that reads first and
    // writes later cannot wait for a lock another connection holds.
    return run_plain(db_, nested_ ? "SAVEPOINT " + std::string(kSavepoint) : "BEGIN IMMEDIATE");
  }
  // A failed statement may have made SQLite roll back the whole transaction (a full disk, an
  // interrupted write): what runs after it would no longer be part of the batch.
  bool alive() const { return sqlite3_get_autocommit(db_) == 0; }
  Result<void> commit() {
    return run_plain(db_, nested_ ? "RELEASE " + std::string(kSavepoint) : "COMMIT");
  }
  void roll_back() {
    if (!alive()) return;
    if (nested_) {
      (void)run_plain(db_, "ROLLBACK TO " + std::string(kSavepoint));
      (void)run_plain(db_, "RELEASE " + std::string(kSavepoint));
    } else {
      (void)run_plain(db_, "ROLLBACK");
    }
  }

 private:
  sqlite3* db_;
  bool nested_;
};

std::string failed_statement_text(std::size_t index, const std::string& error) {
  return "statement " + std::to_string(index + 1) + " of the batch failed: " + error;
}

}  // namespace

Result<Json> run_batch(sqlite3* db, const Json& statements, BatchMode mode) {
  Json outcomes = Json::array();
  if (statements.empty()) return outcomes;
  // Batch statements are mostly run once (a schema script): kept in the connection's cache
  // they would only push out the statements the page repeats.
  StatementCache uncached(0);
  BatchTransaction tx(db);
  if (auto begun = tx.begin(); !begun)
    return make_error("the batch could not begin: " + begun.error());
  const Json no_values = Json::array();
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const Json& statement = statements[i];
    const auto query = statement.at("query").get<std::string>();
    const auto it = statement.find("values");
    const Json& values = it == statement.end() || it->is_null() ? no_values : *it;
    Result<Json> outcome =
        controls_transaction(query)
            ? Result<Json>(make_error("a batch cannot begin or end transactions or savepoints"))
            : execute_statement(db, uncached, query, values);
    if (outcome) {
      outcomes.push_back({{"rowsAffected", (*outcome)[0]}, {"lastInsertId", (*outcome)[1]}});
      continue;
    }
    if (mode == BatchMode::kAllOrNothing) {
      tx.roll_back();
      return make_error(failed_statement_text(i, outcome.error()) +
                        "; nothing of the batch was kept");
    }
    if (!tx.alive())
      return make_error(failed_statement_text(i, outcome.error()) +
                        "; SQLite rolled the whole batch back");
    outcomes.push_back({{"error", outcome.error()}});
  }
  if (auto committed = tx.commit(); !committed) {
    tx.roll_back();
    return make_error("the batch could not commit: " + committed.error());
  }
  return outcomes;
}

}  // namespace tvh::host::sql
