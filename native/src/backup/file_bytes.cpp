/*
 * Reads through raw descriptors, either a whole file into memory or the next piece of an open one.
 * Reads interrupted by a signal are retried, and other failures become the system's error text.
 */
#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/core/os_error.h"
#include "host/core/unique_fd.h"

namespace tvh::backup {
namespace fs = std::filesystem;
using host::UniqueFd;

using host::os_error_text;

Result<Bytes> read_file_bytes(const fs::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return make_error(os_error_text(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return make_error(os_error_text(errno));
  // Opening a directory read-only succeeds, so it is refused here by type.
  if (S_ISDIR(st.st_mode)) return make_error(os_error_text(EISDIR));
  Bytes data;
  const std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  data.reserve(expected);
  std::uint8_t chunk[1 << 16];
  for (;;) {
    // Read straight into the reserved buffer when the size is known; the chunk loop only
    // serves files that grow or report no size.
    if (data.size() < expected) {
      const std::size_t old = data.size();
      // Grown to give read room, then cut to what arrived: with 100 expected and 60 read, the size
      // becomes 60 and the next pass asks for 40.
      data.resize(expected);
      const ssize_t n = ::read(fd.get(), data.data() + old, data.size() - old);
      if (n < 0) {
        // Undone before any retry, or the zero filler would count as file data.
        data.resize(old);
        if (errno == EINTR) continue;
        return make_error(os_error_text(errno));
      }
      data.resize(old + static_cast<std::size_t>(n));
      if (n == 0) break;
      continue;
    }
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return make_error(os_error_text(errno));
    }
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
  }
  return data;
}

Result<std::size_t> read_some(int fd, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  // One read may return less than asked, so only a zero result means the end.
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return make_error(os_error_text(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace tvh::backup
