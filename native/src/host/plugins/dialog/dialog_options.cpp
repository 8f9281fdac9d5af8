/*
 * Turns the JSON arguments of a dialog call into DialogOptions. parse_dialog_options reads the
 * fields in turn through text and flag and returns at the first one of the wrong type, with an
 * error that names the command and the key.
 */
#include "dialog_options.h"

#include "host/core/args.h"

namespace tvh::host::dialog {
namespace {

Error invalid(const Invocation& inv, const std::string& key, const std::string& detail) {
  return make_error(invalid_args_text(inv.command, key, detail));
}

// A missing key and an explicit null both give an empty optional, which is a success; only a value
// of another type is an error.
Result<std::optional<std::string>> text(const Invocation& inv, const Json& o, const char* key) {
  if (!o.contains(key) || o[key].is_null()) return std::optional<std::string>{};
  if (!o[key].is_string()) return invalid(inv, key, "expected text");
  return std::optional<std::string>(o[key].get<std::string>());
}

Result<bool> flag(const Invocation& inv, const Json& o, const char* key) {
  if (!o.contains(key) || o[key].is_null()) return false;
  if (!o[key].is_boolean()) return invalid(inv, key, "expected true or false");
  return o[key].get<bool>();
}

}  // namespace

Result<DialogOptions> parse_dialog_options(const Invocation& inv) {
  const Json& args = inv.args;
  // The fields may sit under "options" or directly in the arguments. An "options" that is not an
  // object is passed over, and the arguments themselves are read.
  const Json o = args.contains("options") && args["options"].is_object() ? args["options"] : args;
  DialogOptions out;
  auto title = text(inv, o, "title");
  if (!title) return std::move(title).take_error();
  out.title = *title;
  auto default_path = text(inv, o, "defaultPath");
  if (!default_path) return std::move(default_path).take_error();
  out.default_path = *default_path;
  auto multiple = flag(inv, o, "multiple");
  if (!multiple) return std::move(multiple).take_error();
  out.multiple = *multiple;
  auto directory = flag(inv, o, "directory");
  if (!directory) return std::move(directory).take_error();
  out.directory = *directory;
  if (o.contains("filters") && !o["filters"].is_null()) {
    if (!o["filters"].is_array()) return invalid(inv, "filters", "expected a list");
    // One malformed entry fails the whole parse instead of being skipped; an empty extensions list
    // is accepted.
    for (const Json& f : o["filters"]) {
      if (!f.is_object() || !f.contains("extensions") || !f["extensions"].is_array())
        return invalid(inv, "filters", "expected {name, extensions: [text, …]}");
      FileFilter filter;
      filter.name = f.value("name", std::string());
      for (const Json& e : f["extensions"]) {
        if (!e.is_string()) return invalid(inv, "filters", "extensions must be texts");
        filter.extensions.push_back(e.get<std::string>());
      }
      out.filters.push_back(std::move(filter));
    }
  }
  return out;
}

}  // namespace tvh::host::dialog
