#include "fs_scope.h"

#include <algorithm>

namespace tvh::host {
namespace {

namespace fs = std::filesystem;

// weakly_canonical resolves every existing component, symbolic links included, and then
// normalises the rest lexically, so "picked/new/../../etc" cannot slip past the check.
Result<fs::path> resolve(const fs::path& p) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(p, ec);
  if (ec) return make_error(ec.message());
  return resolved.lexically_normal();
}

bool is_inside(const fs::path& folder, const fs::path& p) {
  auto f = folder.begin();
  auto q = p.begin();
  for (; f != folder.end(); ++f, ++q) {
    if (f->empty()) continue;  // a trailing separator
    if (q == p.end() || *f != *q) return false;
  }
  return true;
}

}  // namespace

void FsScope::allow(const fs::path& picked, bool is_folder) {
  auto resolved = resolve(picked);
  std::lock_guard lock(mutex_);
  entries_.push_back({resolved ? *resolved : picked.lexically_normal(), is_folder});
}

Result<fs::path> FsScope::check(const std::string& requested) const {
  const std::string refused = "forbidden path: " + requested;
  const fs::path p(requested);
  if (requested.empty() || !p.is_absolute() || requested.find('\0') != std::string::npos)
    return make_error(refused);
  auto resolved = resolve(p);
  if (!resolved) return make_error(refused);
  std::lock_guard lock(mutex_);
  const bool allowed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.is_folder ? is_inside(e.path, *resolved) : e.path == *resolved;
  });
  if (!allowed) return make_error(refused);
  return *resolved;
}

std::shared_ptr<FsScope> fs_scope(StateRegistry& state) {
  if (auto existing = state.get<FsScope>()) return existing;
  auto scope = std::make_shared<FsScope>();
  // Two plugins may ask at once: whoever registers first wins and both use that one.
  if (!state.manage(scope, "FsScope")) return state.get<FsScope>();
  return scope;
}

}  // namespace tvh::host
