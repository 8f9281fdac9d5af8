/*
 * Decides whether a path named by the page may be touched. The text is checked first, then
 * resolved, and the resolved path must match a user's pick or lie in an application folder.
 * Reading stops there; writing also looks at the requested name itself and derives from the kind
 * of match whether an existing file may be replaced.
 */
#include "file_reach.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace tvh::host {
namespace {

namespace fs = std::filesystem;

bool well_formed(const std::string& requested) {
  const fs::path p(requested);
  if (requested.empty() || !p.is_absolute() || requested.find('\0') != std::string::npos)
    return false;
  // Compares whole components: "/a/../b" is refused even though it would resolve to "/b", while
  // "/a/..b" passes.
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

bool inside_app_folders(const AppDirs& dirs, const fs::path& resolved) {
  const std::array<const fs::path*, 3> folders{&dirs.config_dir, &dirs.data_dir,
                                               &dirs.local_data_dir};
  return std::any_of(folders.begin(), folders.end(), [&](const fs::path* folder) {
    // An empty folder has no components, and path_is_inside would answer true for any path.
    if (folder->empty()) return false;
    // The folder is resolved like the request, otherwise a symbolic link in its own path would
    // make the component comparison fail.
    auto own = resolve_path(*folder);
    return own && path_is_inside(*own, resolved);
  });
}

struct Reached {
  fs::path path;
  bool picked_file = false;
};

Result<Reached> reach(const FsScope& scope, const AppDirs& dirs, const std::string& requested) {
  const std::string refused = "forbidden path: " + requested;
  if (!well_formed(requested)) return make_error(refused);
  auto resolved = resolve_path(requested);
  if (!resolved) return make_error(refused);
  const ScopeMatch picked = scope.match(*resolved);
  if (picked == ScopeMatch::none && !inside_app_folders(dirs, *resolved))
    return make_error(refused);
  return Reached{*resolved, picked == ScopeMatch::picked_file};
}

}  // namespace

Result<fs::path> reach_path(const FsScope& scope, const AppDirs& dirs,
                            const std::string& requested) {
  auto reached = reach(scope, dirs, requested);
  if (!reached) return std::move(reached).take_error();
  return reached->path;
}

Result<void> refuse_symbolic_link(const std::string& requested) {
  struct stat st {};
  if (::lstat(requested.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return make_error("forbidden path: " + requested + " is a symbolic link");
  return {};
}

Result<WriteTarget> reach_write_target(const FsScope& scope, const AppDirs& dirs,
                                       const std::string& requested) {
  auto reached = reach(scope, dirs, requested);
  if (!reached) return std::move(reached).take_error();
  // Tests the name as requested, because reached->path has already followed the link.
  if (auto link = refuse_symbolic_link(requested); !link) return std::move(link).take_error();
  struct stat st {};
  if (!reached->picked_file && ::lstat(requested.c_str(), &st) == 0)
    return make_error("forbidden path: " + requested +
                      " already exists and was not chosen in a save dialog");
  // `keep` also covers a file that appears after the lstat above.
  return WriteTarget{reached->path, reached->picked_file ? Existing::replace : Existing::keep};
}

}  // namespace tvh::host
