/*
 * Opens the two inputs of a backup command, a live database or a sealed backup file, as streams
 * read once from front to back. A backup file is consumed in layout order: header, two-byte owner
 * length, owner JSON. The descriptor is then left at the ciphertext, which the caller pulls
 * through `rest`. The file offset is the only record of position, so reads must not happen out of
 * turn.
 */
#include "backup_sources.h"

#include <fcntl.h>

#include <cerrno>

#include "file_bytes.h"
#include "host/core/os_error.h"

namespace tvh::backup {
namespace {

Result<host::UniqueFd> open_for_reading(const std::filesystem::path& path,
                                        const std::string& error_prefix) {
  host::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return make_error(error_prefix + host::os_error_text(errno));
  // Read once from start to end: the kernel may read ahead further.
  ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  return fd;
}

}  // namespace

ByteSource SourceFile::reader() {
  // The closure keeps a raw `this`, so the SourceFile must not be moved while a reader is in use;
  // a second reader continues at the shared offset.
  return [this](std::span<std::uint8_t> out) -> Result<std::size_t> {
    auto got = read_some(fd_.get(), out);
    if (!got) return make_error(error_prefix_ + got.error());
    return got;
  };
}

Result<SourceFile> open_database(const std::filesystem::path& db) {
  std::string prefix = "Could not read local database at " + db.string() + ": ";
  auto fd = open_for_reading(db, prefix);
  if (!fd) return std::move(fd).take_error();
  return SourceFile(std::move(*fd), std::move(prefix));
}

Result<OpenedBackup> open_backup_file(std::string_view src_path) {
  std::string prefix = "Could not read backup file at " + std::string(src_path) + ": ";
  auto fd = open_for_reading(std::filesystem::path(src_path), prefix);
  if (!fd) return std::move(fd).take_error();
  OpenedBackup opened{SourceFile(std::move(*fd), std::move(prefix)), {}, {}, std::nullopt};
  // Bound to the local `opened`, so it is used only before the return moves that object.
  auto read = opened.rest.reader();
  auto got = read(opened.header);
  if (!got) return std::move(got).take_error();
  if (*got < kHeaderSize) return make_error(kTooSmallText);
  // An unacceptable header still counts as success here, with no owner, so the caller must run
  // check_header.
  if (!check_header(opened.header) || !has_owner_block(opened.header)) return opened;

  opened.owner_block.resize(kOwnerLengthSize);
  if (auto length = read(opened.owner_block); !length) {
    return std::move(length).take_error();
  } else if (*length < kOwnerLengthSize) {
    return make_error(kTooSmallText);
  }
  // High byte first: 0x01 0x2C gives 300.
  const std::size_t size = (std::size_t{opened.owner_block[0]} << 8) | opened.owner_block[1];
  if (size > kMaxOwnerSize) return make_error(kBadOwnerText);
  // The length bytes stay in front of the JSON, and the span is taken after this resize because
  // growing may reallocate.
  opened.owner_block.resize(kOwnerLengthSize + size);
  auto json = std::span(opened.owner_block).subspan(kOwnerLengthSize);
  auto body = read(json);
  if (!body) return std::move(body).take_error();
  if (*body < size) return make_error(kBadOwnerText);
  auto owner = parse_owner(json);
  if (!owner) return std::move(owner).take_error();
  opened.owner = std::move(*owner);
  return opened;
}

}  // namespace tvh::backup
