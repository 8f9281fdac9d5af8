#pragma once
// The permission set: which plugin commands ("plugin:<plugin>|<command>") a page may call.
// Application commands (no "plugin:" prefix) are not part of it and are never checked here.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace tvh::host {

enum class PageContext { Local, Remote };

// One permission entry for a command key. A grant matches a call when its context matches the
// calling page and either a window pattern matches the calling window's label or a web-view
// pattern matches the calling web view's label (glob patterns: '*' and '?').
struct Grant {
  PageContext context = PageContext::Local;
  std::vector<std::string> windows;
  std::vector<std::string> webviews;
};

struct CallOrigin {
  std::string window_label;
  std::string webview_label;
  PageContext context = PageContext::Local;
};

class PermissionSet {
 public:
  void allow(std::string key, Grant grant);

  // Refusal text: "Command <key> not allowed by ACL".
  Result<void> check(std::string_view key, const CallOrigin& origin) const;

  std::vector<std::string> allowed_keys() const;

 private:
  std::map<std::string, std::vector<Grant>, std::less<>> allowed_;
};

inline bool is_plugin_command(std::string_view command) { return command.starts_with("plugin:"); }

bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace tvh::host
