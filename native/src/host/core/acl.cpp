/*
 * Decides whether a call may run a command: PermissionSet keeps a list of grants per command key,
 * and check looks for one that fits the call's context and labels. A key without grants is
 * refused.
 */
#include "acl.h"

namespace tvh::host {

bool glob_match(std::string_view pattern, std::string_view text) {
  // Iterative matcher with single-star backtracking: linear enough for window labels.
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching restarts behind it: for
      // "a*bc" and "abbc", "c" fails against the second "b", so `t` returns to 2 and "bc" then
      // matches.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void PermissionSet::allow(std::string key, Grant grant) {
  allowed_[std::move(key)].push_back(std::move(grant));
}

Result<void> PermissionSet::check(std::string_view key, const CallOrigin& origin) const {
  auto refused = [&] { return make_error("Command " + std::string(key) + " not allowed by ACL"); };
  auto it = allowed_.find(key);
  if (it == allowed_.end()) return refused();
  for (const Grant& g : it->second) {
    // The context must match first; after that one fitting window or webview pattern is enough,
    // and a grant with both lists empty permits nothing.
    if (g.context != origin.context) continue;
    for (const auto& w : g.windows)
      if (glob_match(w, origin.window_label)) return {};
    for (const auto& v : g.webviews)
      if (glob_match(v, origin.webview_label)) return {};
  }
  return refused();
}

std::vector<std::string> PermissionSet::allowed_keys() const {
  std::vector<std::string> keys;
  keys.reserve(allowed_.size());
  for (const auto& [k, _] : allowed_) keys.push_back(k);
  return keys;
}

}  // namespace tvh::host
