/*
 * Answers path questions from the page synchronously. handle() accepts just the names in its
 * command list, and run() decodes the arguments, calls the matching path function and wraps the
 * outcome as JSON. Decoding errors travel back as a failed Result, which the responder turns into
 * the page's answer.
 */
#include "path_plugin.h"

#include <algorithm>

#include "base_directory.h"
#include "host/core/args.h"
#include "path_queries.h"

namespace tvh::host {
namespace {

// Decodes as plain JSON first so that a non-list and a list with a non-text item get separate
// messages. An empty list passes.
Result<std::vector<std::string>> decode_paths(const Invocation& inv) {
  auto paths = decode_arg<Json>(inv, "paths");
  if (!paths) return std::move(paths).take_error();
  if (!paths->is_array())
    return make_error(invalid_args_text(inv.command, "paths", "expected a list"));
  std::vector<std::string> out;
  for (const Json& p : *paths) {
    if (!p.is_string())
      return make_error(invalid_args_text(inv.command, "paths", "expected a list of texts"));
    out.push_back(p.get<std::string>());
  }
  return out;
}

Result<Json> run(std::string_view command, const Invocation& inv, const AppHandle& app) {
  using namespace path_plugin;
  if (command == "resolve_directory") {
    auto directory = decode_arg<std::string>(inv, "directory");
    if (!directory) return std::move(directory).take_error();
    auto path = decode_arg<std::optional<std::string>>(inv, "path");
    if (!path) return std::move(path).take_error();
    auto base = base_directory(*directory, app.dirs());
    if (!base) return std::move(base).take_error();
    // The outer Result is known to be good, so *path is the optional: with "logs" given, it is
    // joined to the base; without it, the base is returned alone.
    return Json(*path ? join({base->string(), **path}) : base->string());
  }
  if (command == "join" || command == "resolve") {
    auto paths = decode_paths(inv);
    if (!paths) return std::move(paths).take_error();
    return Json(command == "join" ? join(*paths) : resolve(*paths));
  }
  // The remaining commands all need a single "path".
  auto path = decode_arg<std::string>(inv, "path");
  if (!path) return std::move(path).take_error();
  if (command == "normalize") return Json(normalize(*path));
  if (command == "dirname") return Json(dirname(*path));
  if (command == "extname") return Json(extname(*path));
  if (command == "is_absolute") return Json(is_absolute(*path));
  // Reached by "basename" alone, as the last case without a test of its own. A new name in
  // kCommands needs its own branch above, or it would be answered as a basename.
  auto ext = decode_arg<std::optional<std::string>>(inv, "ext");
  if (!ext) return std::move(ext).take_error();
  return Json(basename(*path, ext->value_or("")));
}

class PathPlugin final : public Plugin {
 public:
  std::string name() const override { return "path"; }

  bool handle(std::string_view command, Invocation& inv, AppHandle& app) override {
    static constexpr std::string_view kCommands[] = {"resolve_directory", "join",       "resolve",
                                                     "normalize",         "dirname",    "basename",
                                                     "extname",           "is_absolute"};
    // Unknown names must be turned away here, because run() has no error for them.
    if (std::find(std::begin(kCommands), std::end(kCommands), command) == std::end(kCommands))
      return false;
    inv.responder.answer(run(command, inv, app));
    return true;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_path_plugin() { return std::make_unique<PathPlugin>(); }

}  // namespace tvh::host
