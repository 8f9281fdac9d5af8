/*
 * Reads a regular file into memory through a descriptor, and writes one by filling a DurableFile
 * and publishing it over the target. System and DurableFile failures come back as an Error naming
 * the action and the path.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/core/durable_file.h"
#include "host/core/os_error.h"
#include "host/core/unique_fd.h"

namespace tvh::host::fs_plugin {
namespace {

Error os_error(const std::string& what, const std::filesystem::path& path,
               const std::string& detail) {
  return make_error("could not " + what + " " + path.string() + ": " + detail);
}

}  // namespace

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return os_error("read", path, os_error_text(errno));
  struct stat st {};
  // Checks the opened descriptor, not the path, so the file examined is the file read even if the
  // path changes meanwhile.
  if (::fstat(fd.get(), &st) != 0) return os_error("read", path, os_error_text(errno));
  if (!S_ISREG(st.st_mode)) return make_error("could not read " + path.string() + ": not a file");
  std::vector<std::uint8_t> bytes;
  // The size is just a reservation. The loop reads until end of file, so a file that grows or
  // shrinks meanwhile still gives the bytes actually read.
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return os_error("read", path, os_error_text(errno));
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

Result<void> write_whole_file(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes) {
  auto file = DurableFile::create(path);
  if (!file) return os_error("write", path, file.error());
  // A replaced file keeps its permissions; a new one gets the usual 0666 less the umask.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && ::fchmod(file->fd(), st.st_mode & 07777) != 0)
    return os_error("write", path, os_error_text(errno));
  if (auto written = file->write(bytes); !written) return os_error("write", path, written.error());
  // Comes last: contents and permissions are set by now, and an earlier failure returns without
  // publishing.
  if (auto placed = file->publish(Existing::replace); !placed)
    return os_error("write", path, placed.error());
  return {};
}

}  // namespace tvh::host::fs_plugin
