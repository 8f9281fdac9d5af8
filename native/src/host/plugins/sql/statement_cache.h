#pragma once
// Prepared statements of one connection, kept between calls. The page sends the same few
// statements over and over (a read by id, a page of a list, BEGIN and COMMIT), and preparing a
// statement costs more than running a small one. A statement is lent to one call at a time and
// reset and cleared of its values when the call is done, so it holds no read transaction and
// no bound value between calls. Worker thread of the connection only.

#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sqlite_handles.h"

namespace tvh::host::sql {

class StatementCache;

// A statement lent for one call; returned to the cache (or finalized) when it goes.
class LentStatement {
 public:
  LentStatement(StatementCache* cache, std::string query, StatementPtr stmt)
      : cache_(cache), query_(std::move(query)), stmt_(std::move(stmt)) {}
  LentStatement(LentStatement&&) noexcept = default;
  LentStatement& operator=(LentStatement&&) = delete;
  LentStatement(const LentStatement&) = delete;
  LentStatement& operator=(const LentStatement&) = delete;
  ~LentStatement();

  sqlite3_stmt* get() const { return stmt_.get(); }

 private:
  StatementCache* cache_;
  std::string query_;
  StatementPtr stmt_;
};

class StatementCache {
 public:
  static constexpr std::size_t kDefaultCapacity = 64;
  explicit StatementCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The kept statement for exactly this text, taken out of the cache; null when none is kept.
  StatementPtr take(std::string_view query);
  // Keeps a reset statement for its text; the least recently used one goes when full.
  void keep(std::string query, StatementPtr stmt);
  // Finalizes every kept statement: a connection closes only once none is left.
  void clear();
  std::size_t size() const { return order_.size(); }

 private:
  struct Entry {
    std::string query;
    StatementPtr stmt;
  };
  std::size_t capacity_;
  std::list<Entry> order_;  // most recently kept first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

}  // namespace tvh::host::sql
