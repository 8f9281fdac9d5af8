#include "statement_cache.h"

namespace tvh::host::sql {

LentStatement::~LentStatement() {
  if (!stmt_) return;
  // A reset ends the statement's read of the file; clearing drops the values it was given.
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
  if (cache_) cache_->keep(std::move(query_), std::move(stmt_));
}

StatementPtr StatementCache::take(std::string_view query) {
  auto it = index_.find(query);
  if (it == index_.end()) return nullptr;
  auto entry = it->second;
  index_.erase(it);
  StatementPtr stmt = std::move(entry->stmt);
  order_.erase(entry);
  return stmt;
}

void StatementCache::keep(std::string query, StatementPtr stmt) {
  if (capacity_ == 0 || !stmt) return;
  // One statement per text: a second copy (a text lent twice) is simply finalized.
  if (index_.contains(query)) return;
  order_.push_front(Entry{std::move(query), std::move(stmt)});
  index_.emplace(order_.front().query, order_.begin());
  if (order_.size() > capacity_) {
    index_.erase(order_.back().query);
    order_.pop_back();
  }
}

void StatementCache::clear() {
  index_.clear();
  order_.clear();
}

}  // namespace tvh::host::sql
