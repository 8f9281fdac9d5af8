/*
 * Keeps timestamped snapshots of a database in a folder, sealed with this computer's device key,
 * and lists, prunes and restores them. The file name is the only index: creation puts the clock's
 * milliseconds into it, and listing and pruning find snapshots by prefix and extension and order
 * them by name. Creating a snapshot writes the new file first and prunes afterwards. Restoring
 * passes the decrypted stream to swap_in, as a passphrase restore does.
 */
#include "rotating_backups.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>

#include "backup_format.h"
#include "backup_keys.h"
#include "backup_sources.h"
#include "database_file.h"
#include "db_name.h"
#include "host/core/utf8_text.h"
#include "sealed_file.h"

namespace tvh::backup {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSnapshotExtension = ".tarvenbackup";

std::string snapshot_prefix(std::string_view db_name) { return std::string(db_name) + "-"; }

// The digits between "<dbName>-" and ".tarvenbackup" as an unsigned 64-bit number (one
// leading "+" allowed), or nothing when that part is empty or anything else.
std::optional<std::uint64_t> millis_in_name(std::string_view name, std::string_view prefix) {
  // Guards the subtraction below, which would wrap around for a shorter name.
  if (name.size() < prefix.size() + kSnapshotExtension.size()) return std::nullopt;
  std::string_view part =
      name.substr(prefix.size(), name.size() - prefix.size() - kSnapshotExtension.size());
  // from_chars does not accept a leading "+", so it is dropped by hand; a second one fails the
  // digit test.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  if (part.empty() ||
      !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Digits alone are not enough: 18446744073709551616 is one past the 64-bit maximum and gives no
  // value.
  if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

// Nanoseconds are cut down, not rounded: 12 s and 345678901 ns give 12345. Times before 1970
// become 0, as the result is unsigned.
std::uint64_t modified_millis(const struct stat& st) {
  if (st.st_mtim.tv_sec < 0) return 0;
  return static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000 +
         static_cast<std::uint64_t>(st.st_mtim.tv_nsec) / 1000000;
}

// The time in the name wins over the modification time, which copying or touching the file can
// change. When stat fails, the size keeps its default, and so does the time unless the name
// supplies it.
BackupFileInfo describe(const fs::path& path, std::string_view prefix) {
  BackupFileInfo info;
  info.filename = path.filename().string();
  info.path = host::utf8_lossy(path.string());
  struct stat st {};
  const bool have_stat = ::stat(path.c_str(), &st) == 0;
  if (have_stat) info.size_bytes = static_cast<std::uint64_t>(st.st_size);
  if (auto millis = millis_in_name(info.filename, prefix)) {
    info.created_at_millis = *millis;
  } else if (have_stat) {
    info.created_at_millis = modified_millis(st);
  }
  return info;
}

}  // namespace

Json to_json(const BackupFileInfo& info) {
  Json out = Json::object();
  out["filename"] = info.filename;
  out["path"] = info.path;
  out["sizeBytes"] = info.size_bytes;
  out["createdAtMillis"] = info.created_at_millis;
  return out;
}

Result<std::uint64_t> system_millis() {
  using namespace std::chrono;
  const auto since_epoch = system_clock::now().time_since_epoch();
  // Checked before the cast, which would turn a negative count into a huge unsigned number.
  if (since_epoch.count() < 0) {
    return make_error("Clock error: the system clock is set before 1970-01-01");
  }
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(since_epoch).count());
}

// Gives the snapshots in ascending name order, which pruning reads from the front and listing from
// the back. A folder that cannot be opened is an error here; list_rotating_backups tests for a
// missing one beforehand.
Result<std::vector<fs::path>> rotating_backup_paths(const fs::path& folder,
                                                    std::string_view db_name) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return make_error("Could not list backups directory: " + ec.message());
  const std::string prefix = snapshot_prefix(db_name);
  std::vector<fs::path> paths;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;  // an entry that cannot be read ends nothing but itself
    const std::string name = it->path().filename().string();
    // Names that are not valid UTF-8 are passed over, so they are neither listed nor pruned.
    if (host::is_valid_utf8(name) && name.starts_with(prefix) &&
        name.ends_with(kSnapshotExtension)) {
      paths.push_back(it->path());
    }
  }
  // Compares bytes, not numbers. For names differing only in their milliseconds this is oldest
  // first as long as the digit counts match: 1700000000000 sorts before 1700000000001.
  std::sort(paths.begin(), paths.end(),
            [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
  return paths;
}

Result<void> prune_old_backups(const fs::path& folder, std::string_view db_name,
                               std::uint64_t keep_count) {
  auto paths = rotating_backup_paths(folder, db_name);
  if (!paths) return std::move(paths).take_error();
  // Also keeps the unsigned subtraction below from wrapping.
  if (paths->size() <= keep_count) return {};
  // With 7 snapshots and a keep_count of 5 the excess is 2, so indexes 0 and 1 go.
  const std::size_t excess = paths->size() - static_cast<std::size_t>(keep_count);
  for (std::size_t i = 0; i < excess; ++i) {
    std::error_code ignored;
    // A file that cannot be deleted is skipped without failing the call, and is a candidate again
    // at the next pruning.
    fs::remove((*paths)[i], ignored);
  }
  return {};
}

Result<std::string> create_rotating_backup(const host::AppDirs& dirs, std::string_view db_name,
                                           std::string_view backups_dir, std::uint64_t keep_count,
                                           const MillisClock& clock) {
  auto db = db_path(dirs, db_name);
  if (!db) return std::move(db).take_error();
  auto database = open_database(*db);
  if (!database) return std::move(database).take_error();
  // The stored key is used as it is, without derivation, so the salt passed along below is left
  // blank. Database and key are both obtained before the backups folder is created.
  auto key = get_or_create_device_key(dirs);
  if (!key) return std::move(key).take_error();

  const fs::path folder(backups_dir);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return make_error("Could not create backups directory: " + ec.message());
  auto millis = clock();
  if (!millis) return std::move(millis).take_error();

  // For "main" at 1700000000000 this is "main-1700000000000.tarvenbackup", the form that
  // millis_in_name takes apart again.
  const fs::path snapshot = folder / (snapshot_prefix(db_name) + std::to_string(*millis) +
                                      std::string(kSnapshotExtension));
  // Written under a hidden temporary name first: a half-written snapshot never carries a
  // snapshot name, so pruning never counts it in place of a good one. Whatever already has
  // the new name (a link planted there) is left alone rather than replaced.
  if (auto written = write_sealed_file(*database, *key, Salt{}, KeyMode::device, snapshot,
                                       host::Existing::keep, "Could not write rotating backup: ");
      !written) {
    return std::move(written).take_error();
  }
  // Runs only after the new snapshot is written, so a failed write costs no older one. The new
  // file counts towards keep_count. An error here is returned although the snapshot already
  // exists.
  if (auto pruned = prune_old_backups(folder, db_name, keep_count); !pruned) {
    return std::move(pruned).take_error();
  }
  return host::utf8_lossy(snapshot.string());
}

Result<std::vector<BackupFileInfo>> list_rotating_backups(std::string_view db_name,
                                                          std::string_view backups_dir) {
  if (auto valid = validate_db_name(db_name); !valid) return std::move(valid).take_error();
  const fs::path folder(backups_dir);
  struct stat st {};
  // A folder that is not there yet means no snapshots, not a failure.
  if (::stat(folder.c_str(), &st) != 0) return std::vector<BackupFileInfo>{};
  auto paths = rotating_backup_paths(folder, db_name);
  if (!paths) return std::move(paths).take_error();
  const std::string prefix = snapshot_prefix(db_name);
  std::vector<BackupFileInfo> infos;
  infos.reserve(paths->size());
  // Walks the ascending paths backwards, so the last name comes first in the result.
  for (auto it = paths->rbegin(); it != paths->rend(); ++it) infos.push_back(describe(*it, prefix));
  return infos;
}

Result<void> import_rotating_backup(const host::AppDirs& dirs, std::string_view src_path,
                                    std::string_view db_name) {
  if (auto valid = validate_db_name(db_name); !valid) return std::move(valid).take_error();
  auto file = open_backup_file(src_path);
  if (!file) return std::move(file).take_error();
  // Tested before the key is fetched, so a passphrase backup gets its own message and never causes
  // a device key to be created.
  if (file->header[kModeOffset] != static_cast<std::uint8_t>(KeyMode::device)) {
    return make_error(
        "This backup needs its passphrase. Use \"Restore from a backup\" with its passphrase "
        "instead.");
  }
  // This may create a key when none is stored. A backup sealed under a different key is then
  // handled by the kWrongKeyText case below.
  auto key = get_or_create_device_key(dirs);
  if (!key) return std::move(key).take_error();
  const auto made_elsewhere = [] {
    return make_error(
        "This backup was made on another computer (or its key is gone), so it can't be opened "
        "here.");
  };
  // The mode byte already says device key, so a header refused here gets the same answer as a
  // foreign key.
  if (!check_header(file->header)) return made_elsewhere();
  return swap_in(dirs, db_name, [&](const ByteSink& sink) -> Result<void> {
    auto opened = decrypt_stream(*key, file->header, file->owner_block, file->rest.reader(), sink);
    // Only the wrong-key error is reworded, recognised by its exact text; other errors, such as a
    // failed read or a full disk, pass through unchanged. Either way the error makes swap_in give
    // up before the database is replaced.
    if (!opened && opened.error() == kWrongKeyText) return made_elsewhere();
    return opened;
  });
}

}  // namespace tvh::backup
