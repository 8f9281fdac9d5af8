#include "sql_plugin.h"

#include <algorithm>
#include <array>

#include "host/args.h"
#include "sql_service.h"

namespace tvh::host {
namespace {

constexpr std::array<std::string_view, 4> kCommands = {"load", "execute", "select", "close"};

class SqlPlugin final : public Plugin {
 public:
  std::string name() const override { return "sql"; }

  void init(AppHandle& app) override {
    service_ = std::make_unique<sql::SqlService>(app.dirs().config_dir);
  }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (std::find(kCommands.begin(), kCommands.end(), command) == kCommands.end()) return false;
    if (!service_) init(app);
    // A call with bad arguments is refused here; a queued one is answered by its worker.
    if (auto queued = queue(command, inv); !queued) inv.responder.reject(queued.error());
    return true;
  }

 private:
  Result<void> queue(std::string_view command, Invocation& inv) {
    if (command == "close") {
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
    auto query = decode_arg<std::string>(inv, "query");
    if (!query) return std::move(query).take_error();
    // The values are taken out of the arguments rather than copied: a page of records is a
    // long list, and it only travels on to the connection's worker.
    Json bound = Json::array();
    if (auto it = inv.args.find("values"); it != inv.args.end() && !it->is_null())
      bound = std::move(*it);
    if (!bound.is_array())
      return make_error(invalid_args_text(inv.command, "values", "expected a list"));
    if (command == "execute")
      service_->execute(*db, std::move(*query), std::move(bound), inv.responder);
    else
      service_->select(*db, std::move(*query), std::move(bound), inv.responder);
    return {};
  }

  std::unique_ptr<sql::SqlService> service_;
};

}  // namespace

std::unique_ptr<Plugin> make_sql_plugin() { return std::make_unique<SqlPlugin>(); }

}  // namespace tvh::host
