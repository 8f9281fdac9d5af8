/*
 * Seals a database into a backup file: encrypt_stream pulls plain data from the database's reader
 * and hands each sealed piece to a callback that writes it to a DurableFile. Publishing comes
 * last, so a return before it leaves the target's name untouched.
 */
#include "sealed_file.h"

#include <cerrno>

#include "host/core/os_error.h"

namespace tvh::backup {

Result<void> write_sealed_file(SourceFile& database, const SecretKey& key, const Salt& salt,
                               KeyMode mode, const std::filesystem::path& target,
                               host::Existing existing, const std::string& write_error_prefix,
                               const std::optional<BackupOwner>& owner) {
  auto file = host::DurableFile::create(target);
  if (!file) return make_error(write_error_prefix + file.error());
  auto sealed = encrypt_stream(key, salt, mode, owner, database.reader(),
                               [&](std::span<const std::uint8_t> bytes) -> Result<void> {
                                 if (auto w = file->write(bytes); !w) {
                                   return make_error(write_error_prefix + w.error());
                                 }
                                 return {};
                               });
  // Passed on without the prefix: a write error already got it inside the callback.
  if (!sealed) return sealed;  // the temporary file goes with `file`
  auto placed = file->publish(existing);
  if (!placed) return make_error(write_error_prefix + placed.error());
  // With `keep`, a taken name arrives as a normal result and must be turned into an error here.
  if (*placed == host::Published::target_exists)
    return make_error(write_error_prefix + host::os_error_text(EEXIST));
  return {};
}

}  // namespace tvh::backup
