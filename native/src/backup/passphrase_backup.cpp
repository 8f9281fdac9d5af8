/*
 * Exports a database into a file sealed under a passphrase, and restores such a file. Both
 * directions derive the key from the passphrase and a salt; export draws the salt and import takes
 * it from the file's header. Import runs its checks from cheap to costly, then lets swap_in pull
 * the decrypted stream into place.
 */
#include "passphrase_backup.h"

#include <openssl/rand.h>

#include <string>

#include "backup_format.h"
#include "backup_keys.h"
#include "backup_sources.h"
#include "database_file.h"
#include "db_name.h"
#include "sealed_file.h"

namespace tvh::backup {

Result<void> export_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view dest_path, std::string_view db_name,
                           host::Existing existing, const std::optional<BackupOwner>& owner) {
  if (passphrase.size() < 8) return make_error("Passphrase must be at least 8 characters.");
  auto db = db_path(dirs, db_name);
  if (!db) return std::move(db).take_error();
  auto database = open_database(*db);
  if (!database) return std::move(database).take_error();

  // A new salt for each export makes the same passphrase yield a different key each time.
  Salt salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    return make_error("Encryption failed: the random source is unavailable");
  }
  return write_sealed_file(*database, derive_key_from_passphrase(passphrase, salt), salt,
                           KeyMode::passphrase, std::filesystem::path(dest_path), existing,
                           "Could not write backup to " + std::string(dest_path) + ": ", owner);
}

namespace {

// `allow_unknown` excuses only a missing owner; a named owner that differs is refused regardless.
Result<void> check_owner(const std::optional<BackupOwner>& found, const OwnerCheck& check) {
  if (!check.expected) return {};
  if (!found) {
    if (check.allow_unknown) return {};
    return make_error(kUnknownOwnerText);
  }
  if (*found != *check.expected) return make_error(kOtherOwnerText);
  return {};
}

}  // namespace

Result<void> import_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view src_path, std::string_view db_name,
                           const OwnerCheck& check) {
  // A bad name is refused before anything is read or written.
  if (auto valid = validate_db_name(db_name); !valid) return std::move(valid).take_error();
  auto file = open_backup_file(src_path);
  if (!file) return std::move(file).take_error();
  // Needed although the file opened: open_backup_file hands back an unacceptable header without an
  // error.
  if (auto checked = check_header(file->header); !checked) return checked;
  // The owner block is authenticated with the contents: one edited to pass this check fails
  // the tag below, and the swap never happens.
  if (auto owned = check_owner(file->owner, check); !owned) return owned;
  // Left until the checks have passed, since the derivation is deliberately slow.
  const SecretKey key = derive_key_from_passphrase(passphrase, salt_of(file->header));
  return swap_in(dirs, db_name, [&](const ByteSink& sink) {
    // The reader resumes just after the owner block. An error returned here makes swap_in stop
    // before it touches the old database.
    return decrypt_stream(key, file->header, file->owner_block, file->rest.reader(), sink);
  });
}

}  // namespace tvh::backup
