#include "fs_scope.h"

namespace tvh::host {

namespace fs = std::filesystem;

// weakly_canonical resolves every existing component, symbolic links included, and then
// normalises the rest lexically, so "picked/new/../../etc" cannot slip past the check.
Result<fs::path> resolve_path(const fs::path& p) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(p, ec);
  if (ec) return make_error(ec.message());
  return resolved.lexically_normal();
}

bool path_is_inside(const fs::path& folder, const fs::path& p) {
  auto f = folder.begin();
  auto q = p.begin();
  for (; f != folder.end(); ++f, ++q) {
    if (f->empty()) continue;  // a trailing separator
    if (q == p.end() || *f != *q) return false;
  }
  return true;
}

void FsScope::allow(const fs::path& picked, bool is_folder) {
  auto resolved = resolve_path(picked);
  std::lock_guard lock(mutex_);
  entries_.push_back({resolved ? *resolved : picked.lexically_normal(), is_folder});
}

Result<fs::path> FsScope::check(const std::string& requested) const {
  const std::string refused = "forbidden path: " + requested;
  const fs::path p(requested);
  if (requested.empty() || !p.is_absolute() || requested.find('\0') != std::string::npos)
    return make_error(refused);
  auto resolved = resolve_path(p);
  if (!resolved || match(*resolved) == ScopeMatch::none) return make_error(refused);
  return *resolved;
}

ScopeMatch FsScope::match(const fs::path& resolved) const {
  std::lock_guard lock(mutex_);
  ScopeMatch found = ScopeMatch::none;
  for (const Entry& e : entries_) {
    if (!e.is_folder && e.path == resolved) return ScopeMatch::picked_file;
    if (e.is_folder && path_is_inside(e.path, resolved)) found = ScopeMatch::inside_picked_folder;
  }
  return found;
}

std::shared_ptr<FsScope> fs_scope(StateRegistry& state) {
  if (auto existing = state.get<FsScope>()) return existing;
  auto scope = std::make_shared<FsScope>();
  // Two plugins may ask at once: whoever registers first wins and both use that one.
  if (!state.manage(scope, "FsScope")) return state.get<FsScope>();
  return scope;
}

}  // namespace tvh::host
