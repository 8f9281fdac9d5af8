#pragma once
// The open database connections. Each connection has its own worker thread with a FIFO
// queue, so calls on one connection run and answer in the order they arrived and no SQL ever
// runs on the caller's (main) thread. Every method returns at once; the responder is answered
// later from the worker thread.

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "statement_cache.h"

#include "batch.h"
#include "host/core/invocation.h"
#include "host/core/json.h"

namespace tvh::host::sql {

class Connection;

class SqlService {
 public:
  explicit SqlService(std::filesystem::path config_dir);
  // Runs every queued call, then closes every connection and joins the workers.
  ~SqlService();
  SqlService(const SqlService&) = delete;
  SqlService& operator=(const SqlService&) = delete;

  // Answers the connection string. Loading an open connection reuses it.
  void load(const std::string& db, Responder reply);
  void execute(const std::string& db, std::string query, Json values, Responder reply);
  void select(const std::string& db, std::string query, Json values, Responder reply);
  // `statements` as run_batch takes them, already checked.
  void execute_batch(const std::string& db, Json statements, BatchMode mode, Responder reply);
  // Closes `db`, or every open connection when nullopt. Answers true once the files are
  // really closed, after every call queued before it has run.
  void close(const std::optional<std::string>& db, Responder reply);
  // Closes `db` if it is open, then moves its file aside (set_aside.h); answers the new path.
  void set_aside(const std::string& db, Responder reply);

 private:
  // Queues `work` on the connection's worker and answers its outcome.
  using Work = std::function<Result<Json>(sqlite3*, StatementCache&)>;
  void run(const std::string& db, Work work, Responder reply);
  // Takes the connection out of the open set and queues its close; `done` is called on the
  // worker with the close outcome. Needs mutex_ held.
  void retire_locked(const std::string& db, std::function<void(Result<void>)> done);
  void reap_locked();

  std::filesystem::path config_dir_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Connection>> open_;
  // Closed (or closing) connections whose worker thread is not joined yet.
  std::list<std::unique_ptr<Connection>> retired_;
};

}  // namespace tvh::host::sql
