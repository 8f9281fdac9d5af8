#include "legacy_migration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iostream>
#include <span>
#include <system_error>
#include <vector>

#include "host/core/durable_file.h"
#include "host/core/os_error.h"
#include "host/core/unique_fd.h"

namespace tvh::legacy_data {
namespace fs = std::filesystem;

namespace {

Error fs_error_text(const std::string& what, const fs::path& p, const std::string& detail) {
  return make_error(what + " " + p.string() + ": " + detail);
}

Error fs_error(const std::string& what, const fs::path& p, const std::error_code& ec) {
  return fs_error_text(what, p, ec.message());
}

// The copy is flushed to disk before it takes the destination's name, and it never replaces
// anything: a power cut can no longer leave an empty file under the name, which the next start
// would skip as already there, and a file that appeared meanwhile is kept as it is.
Result<void> copy_file_into_place(const fs::path& from, const fs::path& to) {
  const auto fail = [&](int err) {
    return make_error("cannot copy " + from.string() + " to " + to.string() + ": " +
                      host::os_error_text(err));
  };
  host::UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!source) return fail(errno);
  struct stat st {};
  if (::fstat(source.get(), &st) != 0) return fail(errno);
  auto copy = host::DurableFile::create(to, st.st_mode & 07777);
  if (!copy)
    return make_error("cannot copy " + from.string() + " to " + to.string() + ": " + copy.error());
  // Permission bits as the source has them, not as the umask leaves them.
  if (::fchmod(copy->fd(), st.st_mode & 07777) != 0) return fail(errno);
  std::vector<std::uint8_t> buffer(1 << 20);
  for (;;) {
    const ssize_t n = ::read(source.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) break;
    auto written = copy->write(std::span(buffer.data(), static_cast<std::size_t>(n)));
    if (!written)
      return make_error("cannot copy " + from.string() + " to " + to.string() + ": " +
                        written.error());
  }
  auto placed = copy->publish(host::Existing::keep);
  if (!placed) return fs_error_text("cannot move the copy into place at", to, placed.error());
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
  // Failure is ignored: the next start repeats the run and finds everything present.
  (void)host::write_file_durably(marker, {}, host::Existing::keep);
}

void migrate_from_legacy_identifier(host::AppHandle& app) { migrate_dirs(app.dirs(), std::cerr); }

}  // namespace tvh::legacy_data
