/*
 * Maps a database name to its file and replaces that file with restored bytes. The writer's output
 * streams into a staging file while its first 16 bytes are kept for a format check. Only after
 * that check are the log companions renamed away and the staging file published under the database
 * name. Until the publish step the database file itself is untouched, so an earlier failure only
 * has to bring the companions back.
 */
#include "database_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "db_name.h"
#include "host/core/durable_file.h"
#include "host/core/os_error.h"

namespace tvh::backup {
namespace fs = std::filesystem;

namespace {

constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Appends to the whole file name rather than replacing the extension: "main.db" becomes
// "main.db-wal".
fs::path with_suffix(const fs::path& path, const char* suffix) {
  return fs::path(path.string() + suffix);
}

struct MovedAside {
  fs::path original;
  fs::path aside;
};

// Best effort: a rename that fails here is ignored, and the caller reports the error that led to
// it.
void put_back(const std::vector<MovedAside>& moved) {
  for (const auto& m : moved) std::rename(m.aside.c_str(), m.original.c_str());
}

}  // namespace

Result<fs::path> db_path(const host::AppDirs& dirs, std::string_view db_name) {
  if (auto valid = validate_db_name(db_name); !valid) return std::move(valid).take_error();
  if (dirs.config_dir.empty()) {
    return make_error(
        "Could not resolve app data directory: no configuration directory is known for this "
        "user");
  }
  std::error_code ec;
  fs::create_directories(dirs.config_dir, ec);
  if (ec) return make_error("Could not create app data directory: " + ec.message());
  return dirs.config_dir / (std::string(db_name) + ".db");
}

Result<void> swap_in(const host::AppDirs& dirs, std::string_view db_name,
                     const DatabaseWriter& write) {
  auto db = db_path(dirs, db_name);
  if (!db) return std::move(db).take_error();

  auto staging = host::DurableFile::create(*db);
  if (!staging) return make_error("Could not write staging file: " + staging.error());
  std::array<char, sizeof kSqliteHeader> head{};
  std::size_t head_size = 0;
  auto written = write([&](std::span<const std::uint8_t> bytes) -> Result<void> {
    // Collects the header across pieces of any size: pieces of 10 and 100 bytes copy 10 and then
    // 6, and later ones copy 0.
    const std::size_t n = std::min(bytes.size(), head.size() - head_size);
    std::memcpy(head.data() + head_size, bytes.data(), n);
    head_size += n;
    if (auto w = staging->write(bytes); !w) {
      return make_error("Could not write staging file: " + w.error());
    }
    return {};
  });
  if (!written) return written;  // the staging file goes with `staging`
  // The length test comes first, so output shorter than 16 bytes is refused as well.
  if (head_size < head.size() || std::memcmp(head.data(), kSqliteHeader, head.size()) != 0) {
    return make_error("Decrypted backup is not a valid SQLite database.");
  }

  std::vector<MovedAside> moved;
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path path = with_suffix(*db, companion);
    struct stat st {};
    // lstat looks at the entry itself, so even a dangling link is moved aside.
    if (::lstat(path.c_str(), &st) != 0) continue;
    MovedAside m{path, with_suffix(path, ".restore-aside")};
    if (std::rename(m.original.c_str(), m.aside.c_str()) != 0) {
      // Saved first because the renames in put_back may overwrite errno.
      const int err = errno;
      put_back(moved);
      return make_error("Could not remove " + path.string() + ": " + host::os_error_text(err) +
                        ". Close TVH on this computer and try again.");
    }
    moved.push_back(std::move(m));
  }

  if (auto placed = staging->publish(host::Existing::replace); !placed) {
    put_back(moved);
    return make_error("Could not swap in the restored database: " + placed.error());
  }
  // The old log belongs to the old database; replaying it onto the restored file would
  // corrupt it, so it goes for good now that the new file is in place.
  for (const auto& m : moved) std::remove(m.aside.c_str());
  // Called last, once the renames and removals in this folder are done.
  host::sync_folder(db->parent_path());
  return {};
}

}  // namespace tvh::backup
