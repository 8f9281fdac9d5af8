#include "sealed_file.h"

#include "host/durable_file.h"

namespace tvh::backup {

Result<void> write_sealed_file(SourceFile& database, const SecretKey& key, const Salt& salt,
                               KeyMode mode, const std::filesystem::path& target,
                               const std::string& write_error_prefix) {
  auto file = host::DurableFile::create(target);
  if (!file) return make_error(write_error_prefix + file.error());
  auto sealed = encrypt_stream(key, salt, mode, database.reader(),
                               [&](std::span<const std::uint8_t> bytes) -> Result<void> {
                                 if (auto w = file->write(bytes); !w) {
                                   return make_error(write_error_prefix + w.error());
                                 }
                                 return {};
                               });
  if (!sealed) return sealed;  // the temporary file goes with `file`
  if (auto placed = file->publish(host::Existing::replace); !placed) {
    return make_error(write_error_prefix + placed.error());
  }
  return {};
}

}  // namespace tvh::backup
