#include "sql_plugin.h"

#include "host/args.h"
#include "sql_service.h"

namespace tvh::host {
namespace {

class SqlPlugin final : public Plugin {
 public:
  std::string name() const override { return "sql"; }

  void init(AppHandle& app) override {
    service_ = std::make_unique<sql::SqlService>(app.dirs().config_dir);
  }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    if (!service_) init(app);
    if (command == "load") {
      auto db = decode_arg<std::string>(inv, "db");
      if (!db) return reject(inv, db.error());
      service_->load(*db, inv.responder);
    } else if (command == "execute" || command == "select") {
      auto db = decode_arg<std::string>(inv, "db");
      if (!db) return reject(inv, db.error());
      auto query = decode_arg<std::string>(inv, "query");
      if (!query) return reject(inv, query.error());
      auto values = decode_arg<std::optional<Json>>(inv, "values");
      if (!values) return reject(inv, values.error());
      Json bound = values->value_or(Json::array());
      if (!bound.is_array())
        return reject(inv, invalid_args_text(inv.command, "values", "expected an array"));
      if (command == "execute")
        service_->execute(*db, std::move(*query), std::move(bound), inv.responder);
      else
        service_->select(*db, std::move(*query), std::move(bound), inv.responder);
    } else if (command == "close") {
      auto db = decode_arg<std::optional<std::string>>(inv, "db");
      if (!db) return reject(inv, db.error());
      service_->close(*db, inv.responder);
    } else {
      return false;
    }
    return true;
  }

 private:
  static bool reject(Invocation& inv, const std::string& text) {
    inv.responder.reject(text);
    return true;
  }

  std::unique_ptr<sql::SqlService> service_;
};

}  // namespace

std::unique_ptr<Plugin> make_sql_plugin() { return std::make_unique<SqlPlugin>(); }

}  // namespace tvh::host
