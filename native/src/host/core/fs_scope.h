#pragma once
// The file-system scope of this run: the files and folders the user picked in a dialog.
// The dialog plugin adds to it and the file-system plugin checks against it; it lives in the
// managed-state registry and starts empty at every start.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "result.h"
#include "state_registry.h"

namespace tvh::host {

// `p` with its existing part's symbolic links and every ".." resolved; the part that does not
// exist yet (a new file to write) is normalised lexically.
Result<std::filesystem::path> resolve_path(const std::filesystem::path& p);

// True when `p` is `folder` or lies inside it; both already resolved.
bool path_is_inside(const std::filesystem::path& folder, const std::filesystem::path& p);

enum class ScopeMatch { none, picked_file, inside_picked_folder };

class FsScope {
 public:
  // Adds a picked file, or a folder that then covers everything inside it. The path is
  // resolved (symbolic links, "..") before it is kept.
  void allow(const std::filesystem::path& picked, bool is_folder);

  // Resolves `requested` (symbolic links, "..") and answers the resolved path when it is a
  // picked file or lies inside a picked folder; otherwise "forbidden path: <requested>".
  // A path that does not exist yet is resolved as far as it exists (a new file to write).
  Result<std::filesystem::path> check(const std::string& requested) const;

  // How an already resolved path stands to the picks: a picked file itself, or inside (or
  // equal to) a picked folder.
  ScopeMatch match(const std::filesystem::path& resolved) const;

 private:
  struct Entry {
    std::filesystem::path path;
    bool is_folder;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// The one scope of the application, registered on first use.
std::shared_ptr<FsScope> fs_scope(StateRegistry& state);

}  // namespace tvh::host
