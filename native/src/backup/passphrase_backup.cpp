#include "passphrase_backup.h"

#include <openssl/rand.h>

#include <string>

#include "backup_format.h"
#include "backup_keys.h"
#include "backup_sources.h"
#include "database_file.h"
#include "db_name.h"
#include "file_bytes.h"
#include "host/durable_file.h"

namespace tvh::backup {

Result<void> export_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view dest_path, std::string_view db_name) {
  if (passphrase.size() < 8) return make_error("Passphrase must be at least 8 characters.");
  auto db = db_path(dirs, db_name);
  if (!db) return std::move(db).take_error();
  auto database = read_database(*db);
  if (!database) return std::move(database).take_error();

  Salt salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    return make_error("Encryption failed: the random source is unavailable");
  }
  auto file = encrypt(derive_key_from_passphrase(passphrase, salt), std::move(*database), salt,
                      KeyMode::passphrase);
  if (!file) return std::move(file).take_error();

  if (auto written = host::write_file_durably(std::filesystem::path(dest_path), *file,
                                              host::Existing::replace);
      !written) {
    return make_error("Could not write backup to " + std::string(dest_path) + ": " +
                      written.error());
  }
  return {};
}

Result<void> import_backup(const host::AppDirs& dirs, std::string_view passphrase,
                           std::string_view src_path, std::string_view db_name) {
  // A bad name is refused before anything is read or written.
  if (auto valid = validate_db_name(db_name); !valid) return std::move(valid).take_error();
  auto file = read_backup_file(src_path);
  if (!file) return std::move(file).take_error();
  const SecretKey key = derive_key_from_passphrase(passphrase, salt_of(*file));
  auto database = decrypt(key, std::move(*file));
  if (!database) return std::move(database).take_error();
  return swap_in(dirs, db_name, *database);
}

}  // namespace tvh::backup
