#include "file_bytes.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "host/unique_fd.h"

namespace tvh::backup {
namespace fs = std::filesystem;
using host::UniqueFd;

namespace {

Result<void> write_all(int fd, const Bytes& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return make_error(os_error_text(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return make_error(os_error_text(errno));
  return {};
}

std::string random_suffix() {
  unsigned char raw[6] = {};
  if (RAND_bytes(raw, sizeof raw) != 1) {
    // The suffix only has to differ from names already present (O_EXCL catches clashes),
    // so the clock is good enough when the random source is unavailable.
    auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (auto& b : raw) {
      b = static_cast<unsigned char>(ticks);
      ticks >>= 8;
    }
  }
  char text[13];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", raw[0], raw[1], raw[2], raw[3],
                raw[4], raw[5]);
  return text;
}

}  // namespace

std::string os_error_text(int errno_value) { return std::system_category().message(errno_value); }

void sync_folder(const fs::path& folder) {
  UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) ::fsync(dir.get());
}

Result<Bytes> read_file_bytes(const fs::path& path, std::size_t spare) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return make_error(os_error_text(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return make_error(os_error_text(errno));
  if (S_ISDIR(st.st_mode)) return make_error(os_error_text(EISDIR));
  Bytes data;
  const std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  data.reserve(expected + spare);
  std::uint8_t chunk[1 << 16];
  for (;;) {
    // Read straight into the reserved buffer when the size is known; the chunk loop only
    // serves files that grow or report no size.
    if (data.size() < expected) {
      const std::size_t old = data.size();
      data.resize(expected);
      const ssize_t n = ::read(fd.get(), data.data() + old, data.size() - old);
      if (n < 0) {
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

Result<void> write_file_replacing(const fs::path& target, const Bytes& data, mode_t mode) {
  const fs::path folder = target.parent_path();
  fs::path temp;
  UniqueFd fd;
  for (int attempt = 0; attempt < 16 && !fd; ++attempt) {
    temp = folder / ("." + target.filename().string() + "." + random_suffix() + ".tmp");
    fd = UniqueFd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!fd && errno != EEXIST) return make_error(os_error_text(errno));
  }
  if (!fd) return make_error(os_error_text(EEXIST));

  auto written = write_all(fd.get(), data);
  if (written && fd.reset() != 0) written = make_error(os_error_text(errno));
  if (written && ::rename(temp.c_str(), target.c_str()) != 0) {
    written = make_error(os_error_text(errno));
  }
  if (!written) {
    ::unlink(temp.c_str());
    return written;
  }
  sync_folder(folder);
  return {};
}

Result<void> write_file_in_place(const fs::path& path, const Bytes& data) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd) return make_error(os_error_text(errno));
  auto written = write_all(fd.get(), data);
  if (!written) return written;
  if (fd.reset() != 0) return make_error(os_error_text(errno));
  return {};
}

}  // namespace tvh::backup
