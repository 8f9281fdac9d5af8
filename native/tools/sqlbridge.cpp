// sqlbridge: the SQL plugin over standard input and output, one JSON object per line.
//   request:  {"id":1,"cmd":"plugin:sql|select","args":{"db":"sqlite:x.db","query":"…"}}
//   answer:   {"id":1,"ok":true,"result":…}  or  {"id":1,"ok":false,"error":"…"}
// Answers follow the order of the calls on each connection; calls on different connections
// may answer in any order, so callers match answers by id. A line that is not a JSON object
// with a "cmd" text is answered with ok false, with its id when one can be found (null when
// not); so is a line whose arguments nest more than 256 levels deep. Directories come
// from the XDG variables, as in the application. Only answers go to standard output. At the
// end of the input every call already read is answered, the connections are closed and the
// process exits 0.

#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "app_identity.h"
#include "bridge_app_handle.h"
#include "host/core/app_dirs.h"
#include "host/core/json_input.h"
#include "host/plugins/sql/sql_plugin.h"
#include "request_id.h"

namespace {

using tvh::Json;
using tvh::Result;

constexpr std::string_view kPrefix = "plugin:sql|";

class AnswerWriter {
 public:
  void write(const Json& id, Result<Json> outcome) {
    Json line = {{"id", id}, {"ok", outcome.ok()}};
    if (outcome.ok())
      line["result"] = std::move(outcome).value();
    else
      line["error"] = outcome.error();
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    std::lock_guard lock(mutex_);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

 private:
  std::mutex mutex_;
};

void dispatch(const std::string& line, tvh::host::Plugin& plugin, tvh::host::AppHandle& app,
              AnswerWriter& out) {
  tvh::host::JsonInputFault fault{};
  auto parsed = tvh::host::parse_command_message(line, &fault);
  if (!parsed) {
    if (fault == tvh::host::JsonInputFault::not_json)
      return out.write(nullptr, tvh::make_error("invalid request: not a JSON object"));
    return out.write(tvh::tools::request_id(line),
                     tvh::make_error("invalid request: " + parsed.error()));
  }
  Json& request = *parsed;
  if (!request.is_object())
    return out.write(nullptr, tvh::make_error("invalid request: not a JSON object"));
  Json id = request.contains("id") ? std::move(request["id"]) : Json(nullptr);
  if (!request.contains("cmd") || !request["cmd"].is_string())
    return out.write(id, tvh::make_error("invalid request: \"cmd\" must be a text"));
  const std::string cmd = request["cmd"].get<std::string>();
  Json args = request.contains("args") ? std::move(request["args"]) : Json::object();
  if (args.is_null()) args = Json::object();
  if (!args.is_object())
    return out.write(id, tvh::make_error("invalid request: \"args\" must be an object"));

  tvh::host::Invocation inv{cmd, std::move(args), tvh::host::Responder([&out, id](Result<Json> r) {
                              out.write(id, std::move(r));
                            }),
                            std::nullopt};
  const bool handled = cmd.starts_with(kPrefix) &&
                       plugin.handle(std::string_view(cmd).substr(kPrefix.size()), inv, app);
  if (!handled) inv.responder.reject("Command " + cmd + " not found");
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  auto dirs = tvh::host::resolve_app_dirs(tvh::config::kAppIdentifier);
  if (!dirs) {
    std::cerr << "sqlbridge: " << dirs.error() << "\n";
    return 1;
  }
  AnswerWriter out;
  {
    tvh::tools::BridgeAppHandle app(*dirs);
    auto plugin = tvh::host::make_sql_plugin();
    plugin->init(app);
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      dispatch(line, *plugin, app, out);
    }
    // Destroying the plugin runs what is queued, answers it and closes every connection.
    plugin.reset();
  }
  return 0;
}
