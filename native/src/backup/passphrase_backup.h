#pragma once
// Portable backups sealed with a key derived from the user's passphrase.

#include <optional>
#include <string_view>

#include "backup_format.h"
#include "host/core/app_dirs.h"
#include "host/core/durable_file.h"
#include "host/core/result.h"

namespace tvh::backup {

// Refusals of a restore into the database of someone other than the backup's owner.
inline constexpr char kOtherOwnerText[] =
    "This backup holds another person's data, not yours, so it was not restored. Only a backup "
    "made from your own data can be restored here.";
inline constexpr char kUnknownOwnerText[] =
    "This backup was made by an earlier version and does not say whose data it holds.";

// Whose database a restore may write: `expected` is the user the target database belongs to.
// Without it nothing is checked. A backup naming nobody (version 1) is refused with
// kUnknownOwnerText unless `allow_unknown`, which the user gives once asked.
struct OwnerCheck {
  std::optional<BackupOwner> expected;
  bool allow_unknown = false;
};

// Seals "<dbName>.db" into a mode-0 backup file at `dest_path`, replacing a file there only
// with `replace`, naming `owner` as whose database it is. The caller has folded the
// write-ahead log into the database file first.
Result<void> export_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view dest_path, std::string_view db_name,
                           host::Existing existing = host::Existing::replace,
                           const std::optional<BackupOwner>& owner = std::nullopt);

// Opens the backup at `src_path` with the passphrase and swaps it in as "<dbName>.db", once
// its owner has passed `check` (before anything is decrypted or written). The caller has
// closed its connection to the database first.
Result<void> import_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view src_path, std::string_view db_name,
                           const OwnerCheck& check = {});

}  // namespace tvh::backup
