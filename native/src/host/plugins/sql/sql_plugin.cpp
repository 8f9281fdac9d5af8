/*
 * Takes the page's SQL commands, checks their arguments and passes them to SqlService, which does
 * the database work on worker threads. handle filters the command name and calls queue, which
 * decodes the arguments and hands over the responder. An error from queue means the service was
 * not called, so handle rejects the call itself; otherwise the answer is the service's job.
 */
#include "sql_plugin.h"

#include <algorithm>
#include <array>

#include "host/core/args.h"
#include "sql_service.h"

namespace tvh::host {
namespace {

// queue has no branch for an unknown name: one added here without a branch there would run as a
// select.
constexpr std::array<std::string_view, 6> kCommands = {"load",   "execute", "execute_batch",
                                                       "select", "close",   "set_aside"};

// Each statement an object with a "query" text and an optional "values" list: checked before
// anything is queued, so a batch never stops half-way on a malformed entry.
Result<Json> decode_statements(Invocation& inv) {
  auto it = inv.args.find("statements");
  if (it == inv.args.end() || !it->is_array())
    return make_error(invalid_args_text(inv.command, "statements", "expected a list"));
  // This empties the entry in inv.args, so the list can be decoded only once per call.
  Json statements = std::move(*it);
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const Json& s = statements[i];
    // Counted from 1, like the statement numbers in run_batch's own errors.
    const std::string where = "statement " + std::to_string(i + 1);
    if (!s.is_object() || !s.contains("query") || !s["query"].is_string())
      return make_error(
          invalid_args_text(inv.command, "statements", where + " needs a \"query\" text"));
    // A null "values" passes because run_batch treats it like a missing one.
    if (auto v = s.find("values"); v != s.end() && !v->is_null() && !v->is_array())
      return make_error(
          invalid_args_text(inv.command, "statements", where + ": \"values\" must be a list"));
  }
  return statements;
}

Result<sql::BatchMode> decode_mode(const Invocation& inv) {
  auto mode = decode_arg<std::optional<std::string>>(inv, "mode");
  if (!mode) return std::move(mode).take_error();
  if (!*mode || **mode == "tolerant") return sql::BatchMode::kTolerant;
  if (**mode == "allOrNothing") return sql::BatchMode::kAllOrNothing;
  return make_error(
      invalid_args_text(inv.command, "mode", "expected \"tolerant\" or \"allOrNothing\""));
}

class SqlPlugin final : public Plugin {
 public:
  std::string name() const override { return "sql"; }

  void init(AppHandle& app) override {
    service_ = std::make_unique<sql::SqlService>(app.dirs().config_dir);
  }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (std::find(kCommands.begin(), kCommands.end(), command) == kCommands.end()) return false;
    // The service is built on first use if init has not run yet.
    if (!service_) init(app);
    // A call with bad arguments is refused here; a queued one is answered by its worker.
    if (auto queued = queue(command, inv); !queued) inv.responder.reject(queued.error());
    return true;
  }

 private:
  // Once the responder has gone to the service, this must return success: an error would make
  // handle answer the same call a second time.
  Result<void> queue(std::string_view command, Invocation& inv) {
    if (command == "close") {
      // The name is optional for this command alone; without one the service closes every open
      // database.
      auto db = decode_arg<std::optional<std::string>>(inv, "db");
      if (!db) return std::move(db).take_error();
      service_->close(*db, inv.responder);
      return {};
    }
    auto db = decode_arg<std::string>(inv, "db");
    if (!db) return std::move(db).take_error();
    if (command == "load") {
      service_->load(*db, inv.responder);
      return {};
    }
    if (command == "set_aside") {
      service_->set_aside(*db, inv.responder);
      return {};
    }
    if (command == "execute_batch") {
      // Mode and statements are both decoded before the service is called, so a bad argument in
      // either means that no statement runs.
      auto mode = decode_mode(inv);
      if (!mode) return std::move(mode).take_error();
      auto statements = decode_statements(inv);
      if (!statements) return std::move(statements).take_error();
      service_->execute_batch(*db, std::move(*statements), *mode, inv.responder);
      return {};
    }
    auto query = decode_arg<std::string>(inv, "query");
    if (!query) return std::move(query).take_error();
    // The values are taken out of the arguments rather than copied: a page of records is a
    // long list, and it only travels on to the connection's worker.
    Json bound = Json::array();
    // A missing or null "values" leaves the empty list, for a statement without bound values.
    if (auto it = inv.args.find("values"); it != inv.args.end() && !it->is_null())
      bound = std::move(*it);
    if (!bound.is_array())
      return make_error(invalid_args_text(inv.command, "values", "expected a list"));
    // The other commands have returned by now, so what is left is "execute" or "select".
    if (command == "execute")
      service_->execute(*db, std::move(*query), std::move(bound), inv.responder);
    else
      service_->select(*db, std::move(*query), std::move(bound), inv.responder);
    return {};
  }

  // Destroying the service closes the open databases and waits for their workers to finish the
  // queued jobs.
  std::unique_ptr<sql::SqlService> service_;
};

}  // namespace

std::unique_ptr<Plugin> make_sql_plugin() { return std::make_unique<SqlPlugin>(); }

}  // namespace tvh::host
