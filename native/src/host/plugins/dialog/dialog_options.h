#pragma once
// What a page asks of a file dialog. The keys may sit at the top of the arguments or under
// "options": {title, defaultPath, filters: [{name, extensions: ["xlsx", …]}], multiple,
// directory}.

#include <optional>
#include <string>
#include <vector>

#include "host/core/invocation.h"
#include "host/core/result.h"

namespace tvh::host::dialog {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot; "*" matches every file
};

struct DialogOptions {
  std::optional<std::string> title;
  std::optional<std::string> default_path;
  std::vector<FileFilter> filters;
  bool multiple = false;
  bool directory = false;
};

Result<DialogOptions> parse_dialog_options(const Invocation& inv);

}  // namespace tvh::host::dialog
