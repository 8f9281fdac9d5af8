#include "backup_sources.h"

#include <string>

#include "backup_format.h"

namespace tvh::backup {

Result<Bytes> read_database(const std::filesystem::path& db) {
  // Room for the header and tag that sealing adds in place.
  auto bytes = read_file_bytes(db, kHeaderSize + kTagSize);
  if (!bytes) {
    return make_error("Could not read local database at " + db.string() + ": " + bytes.error());
  }
  return bytes;
}

Result<Bytes> read_backup_file(std::string_view src_path) {
  auto bytes = read_file_bytes(std::filesystem::path(src_path));
  if (!bytes) {
    return make_error("Could not read backup file at " + std::string(src_path) + ": " +
                      bytes.error());
  }
  if (bytes->size() < kHeaderSize) return make_error(kTooSmallText);
  return bytes;
}

}  // namespace tvh::backup
