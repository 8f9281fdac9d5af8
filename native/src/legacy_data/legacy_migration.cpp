#include "legacy_migration.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace tvh::legacy_data {
namespace fs = std::filesystem;

namespace {

Error fs_error(const std::string& what, const fs::path& p, const std::error_code& ec) {
  return make_error(what + " " + p.string() + ": " + ec.message());
}

Result<void> copy_file_into_place(const fs::path& from, const fs::path& to) {
  // Same folder as the target, so the final rename never crosses file systems.
  const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".tvh-migrating");
  std::error_code ec;
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return fs_error("cannot copy " + from.string() + " to", to, ec);
  }
  fs::rename(partial, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return fs_error("cannot move the copy into place at", to, ec);
  }
  return {};
}

}  // namespace

Result<void> copy_missing(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  fs::create_directories(destination, ec);
  if (ec) return fs_error("cannot create folder", destination, ec);

  fs::directory_iterator it(source, ec);
  if (ec) return fs_error("cannot list folder", source, ec);
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return fs_error("cannot read an entry of", source, ec);
    const fs::path from = it->path();
    const fs::path to = destination / from.filename();
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return fs_error("cannot read the type of", from, ec);

    if (fs::is_regular_file(status)) {
      if (fs::exists(to, ec)) continue;  // never overwrite what the current install has
      if (ec) return fs_error("cannot check", to, ec);
      if (auto copied = copy_file_into_place(from, to); !copied) return copied;
    } else if (fs::is_directory(status)) {
      if (from.filename() == kSkippedFolder) continue;
      if (auto sub = copy_missing(from, to); !sub) return sub;
    }
    // Symbolic links, sockets, devices and pipes are not data of the application.
  }
  if (ec) return fs_error("cannot read an entry of", source, ec);
  return {};
}

void migrate_dirs(const host::AppDirs& dirs, std::ostream& errors) {
  std::vector<fs::path> current{dirs.config_dir, dirs.data_dir, dirs.local_data_dir};
  std::erase_if(current, [](const fs::path& p) { return p.empty(); });
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  if (dirs.data_dir.empty()) return;

  std::error_code ec;
  const fs::path marker = dirs.data_dir / kMarkerName;
  if (fs::exists(fs::symlink_status(marker, ec))) return;

  bool ok = true;
  for (const fs::path& dir : current) {
    const fs::path parent = dir.parent_path();
    if (parent.empty() || parent == dir) continue;
    const fs::path legacy = parent / kLegacyIdentifier;
    if (legacy == dir) continue;
    if (!fs::is_directory(legacy, ec)) continue;
    if (auto copied = copy_missing(legacy, dir); !copied) {
      errors << "[legacy_data] copying " << legacy.string() << " -> " << dir.string()
             << " failed: " << copied.error() << "\n";
      ok = false;
    }
  }
  if (!ok) return;  // no marker: the next start copies what is still missing
  fs::create_directories(dirs.data_dir, ec);
  std::ofstream touch(marker, std::ios::binary | std::ios::app);
}

void migrate_from_legacy_identifier(host::AppHandle& app) { migrate_dirs(app.dirs(), std::cerr); }

}  // namespace tvh::legacy_data
