#include "sql_service.h"

#include <atomic>
#include <future>
#include <vector>

#include "connection_string.h"
#include "database_file.h"
#include "host/core/thread_pool.h"
#include "set_aside.h"
#include "statement.h"

namespace tvh::host::sql {

// One open database file and the single thread that owns it. Jobs hold a raw pointer: the
// service keeps the object alive until its close job has finished, and destroys it only from
// another thread (a worker cannot join itself).
class Connection {
 public:
  Connection(std::string connection, std::filesystem::path file)
      : connection_(std::move(connection)), file_(std::move(file)), worker_("sql", 1) {}

  void post(std::function<void()> job) { worker_.post(std::move(job)); }

  // Worker thread only.
  Result<void> open() {
    auto db = open_database_file(file_);
    if (!db) {
      open_error_ = db.error();
      return std::move(db).take_error();
    }
    db_ = std::move(db).value();
    return {};
  }
  Result<sqlite3*> handle() const {
    if (db_) return db_.get();
    return make_error("database " + connection_ + " could not be loaded: " + open_error_);
  }
  StatementCache& statements() { return statements_; }
  Result<void> close() {
    // SQLite closes a connection only once its statements are finalized.
    statements_.clear();
    auto closed = close_database_file(std::move(db_));
    db_.reset();
    return closed;
  }
  // Set by the close job as its last step: the worker has nothing left to do.
  void mark_finished() {
    finished_.store(true);
    closed_promise_.set_value();
  }
  bool finished() const { return finished_.load(); }
  // Ready once the file is closed (or the close failed and nothing more will happen to it).
  std::shared_future<void> closed() const { return closed_; }
  const std::string& connection() const { return connection_; }

 private:
  std::string connection_;
  std::filesystem::path file_;
  DatabasePtr db_;
  StatementCache statements_;
  std::string open_error_ = "not opened";
  std::atomic<bool> finished_{false};
  std::promise<void> closed_promise_;
  std::shared_future<void> closed_ = closed_promise_.get_future().share();
  ThreadPool worker_;  // last member: joined first, while the rest is still alive
};

namespace {

std::string not_loaded(const std::string& db) {
  return "database " + db + " is not loaded (load it first; it may have been closed)";
}

}  // namespace

SqlService::SqlService(std::filesystem::path config_dir) : config_dir_(std::move(config_dir)) {}

SqlService::~SqlService() {
  std::list<std::unique_ptr<Connection>> all;
  {
    std::lock_guard lock(mutex_);
    while (!open_.empty()) retire_locked(open_.begin()->first, [](const Result<void>&) {});
    all.swap(retired_);
  }
  // Each worker drains its queue (its close job last) and is joined here, outside the lock:
  // a job of a failed load takes the lock itself.
  all.clear();
}

void SqlService::reap_locked() {
  retired_.remove_if([](const std::unique_ptr<Connection>& c) { return c->finished(); });
}

void SqlService::retire_locked(const std::string& db, std::function<void(Result<void>)> done) {
  auto it = open_.find(db);
  Connection* conn = it->second.get();
  retired_.push_back(std::move(it->second));
  open_.erase(it);
  conn->post([conn, done = std::move(done)] {
    done(conn->close());
    conn->mark_finished();
  });
}

void SqlService::load(const std::string& db, Responder reply) {
  auto location = locate_database(db, config_dir_);
  if (!location) return reply.reject(location.error());
  std::lock_guard lock(mutex_);
  reap_locked();
  auto it = open_.find(db);
  if (it != open_.end()) {
    Connection* conn = it->second.get();
    conn->post([conn, reply = std::move(reply)] {
      auto h = conn->handle();
      if (h)
        reply.resolve(conn->connection());
      else
        reply.reject(h.error());
    });
    return;
  }
  // A close of the same file still running would hold its locks while the new connection
  // switches the file to the write-ahead log: the open waits for it instead of failing.
  std::vector<std::shared_future<void>> closing;
  for (const auto& old : retired_)
    if (old->connection() == location->connection && !old->finished())
      closing.push_back(old->closed());
  auto conn = std::make_unique<Connection>(location->connection, location->file);
  Connection* raw = conn.get();
  open_.emplace(db, std::move(conn));
  raw->post([this, raw, reply = std::move(reply), closing = std::move(closing)] {
    for (const auto& done : closing) done.wait();
    auto opened = raw->open();
    if (opened) return reply.resolve(raw->connection());
    // A failed load leaves nothing open: it leaves the open set before it answers, so every
    // later call says the database is not loaded.
    {
      std::lock_guard lock(mutex_);
      auto it = open_.find(raw->connection());
      if (it != open_.end() && it->second.get() == raw)
        retire_locked(raw->connection(), [](const Result<void>&) {});
    }
    reply.reject(opened.error());
  });
}

void SqlService::run(const std::string& db, Work work, Responder reply) {
  std::lock_guard lock(mutex_);
  reap_locked();
  auto it = open_.find(db);
  if (it == open_.end()) return reply.reject(not_loaded(db));
  Connection* conn = it->second.get();
  conn->post([conn, work = std::move(work), reply = std::move(reply)] {
    auto h = conn->handle();
    if (!h) return reply.reject(h.error());
    reply.answer(work(*h, conn->statements()));
  });
}

void SqlService::execute(const std::string& db, std::string query, Json values, Responder reply) {
  run(
      db,
      [query = std::move(query), values = std::move(values)](sqlite3* h, StatementCache& cache) {
        return execute_statement(h, cache, query, values);
      },
      std::move(reply));
}

void SqlService::select(const std::string& db, std::string query, Json values, Responder reply) {
  run(
      db,
      [query = std::move(query), values = std::move(values)](sqlite3* h, StatementCache& cache) {
        return select_statement(h, cache, query, values);
      },
      std::move(reply));
}

void SqlService::execute_batch(const std::string& db, Json statements, BatchMode mode,
                               Responder reply) {
  run(
      db,
      [statements = std::move(statements), mode](sqlite3* h, StatementCache&) {
        return run_batch(h, statements, mode);
      },
      std::move(reply));
}

void SqlService::set_aside(const std::string& db, Responder reply) {
  auto location = locate_database(db, config_dir_);
  if (!location) return reply.reject(location.error());
  auto move = [file = location->file, reply](const Result<void>&) {
    auto moved = set_database_aside(file);
    if (moved)
      reply.resolve(*moved);
    else
      reply.reject(moved.error());
  };
  std::lock_guard lock(mutex_);
  reap_locked();
  // Its own connection closes first, on its worker, and the file moves after the close.
  if (open_.contains(db)) return retire_locked(db, std::move(move));
  // A load that failed closes its connection at once: that close takes moments, not a wait
  // worth a thread of its own.
  for (const auto& old : retired_)
    if (old->connection() == location->connection && !old->finished()) old->closed().wait();
  move(Result<void>{});
}

void SqlService::close(const std::optional<std::string>& db, Responder reply) {
  std::lock_guard lock(mutex_);
  reap_locked();
  if (db) {
    if (!open_.contains(*db)) return reply.reject(not_loaded(*db));
    retire_locked(*db, [reply = std::move(reply)](const Result<void>& closed) {
      if (closed)
        reply.resolve(true);
      else
        reply.reject(closed.error());
    });
    return;
  }
  if (open_.empty()) return reply.resolve(true);
  // Answer once, after the last connection has closed, with the first failure if any.
  struct Pending {
    std::mutex mutex;
    std::size_t left;
    std::optional<std::string> error;
  };
  auto pending = std::make_shared<Pending>();
  pending->left = open_.size();
  while (!open_.empty()) {
    retire_locked(open_.begin()->first, [pending, reply](const Result<void>& closed) {
      std::lock_guard lock(pending->mutex);
      if (!closed && !pending->error) pending->error = closed.error();
      if (--pending->left > 0) return;
      if (pending->error)
        reply.reject(*pending->error);
      else
        reply.resolve(true);
    });
  }
}

}  // namespace tvh::host::sql
