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
  OpenedBackup opened{SourceFile(std::move(*fd), std::move(prefix)), {}};
  auto got = opened.rest.reader()(opened.header);
  if (!got) return std::move(got).take_error();
  if (*got < kHeaderSize) return make_error(kTooSmallText);
  return opened;
}

}  // namespace tvh::backup
