/*
 * Puts a file in place so that its name never shows half-written content. DurableFile writes to a
 * temporary file in the target's folder; publish() then syncs and closes it, moves it to the
 * target name and syncs the folder. Until that succeeds the object owns the temporary file and
 * deletes it when destroyed. write_file_durably runs the whole sequence, and publish_file_durably
 * does the last steps for a file that already exists.
 */
#include "durable_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "os_error.h"

namespace tvh::host {
namespace fs = std::filesystem;

namespace {

std::string random_suffix() {
  unsigned char raw[6] = {};
  // GRND_NONBLOCK makes the call fail rather than wait when the random source is not ready.
  if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
    // The suffix only has to differ from names already present (O_EXCL catches clashes),
    // so the clock is good enough when the random source is not ready.
    auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (auto& b : raw) {
      b = static_cast<unsigned char>(ticks);
      ticks >>= 8;
    }
  }
  // Six bytes make 12 hex digits, plus the terminating zero.
  char text[13];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", raw[0], raw[1], raw[2], raw[3],
                raw[4], raw[5]);
  return text;
}

Error os_error(int err) { return make_error(os_error_text(err)); }

// The rename step of both forms. Answers target_exists only for `keep`.
Result<Published> move_to(const fs::path& from, const fs::path& to, Existing existing) {
  // rename() replaces an existing target in one step, so a reader sees either the old file or the
  // new one.
  if (existing == Existing::replace) {
    if (::rename(from.c_str(), to.c_str()) != 0) return os_error(errno);
    return Published::placed;
  }
  int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && errno == EINVAL) {
    // File systems without the no-replace flag: a hard link refuses to replace as well.
    rc = ::link(from.c_str(), to.c_str());
    if (rc == 0) ::unlink(from.c_str());
  }
  if (rc == 0) return Published::placed;
  // errno comes from whichever call failed last, renameat2 or link; both report a taken name as
  // EEXIST.
  if (errno == EEXIST) return Published::target_exists;
  return os_error(errno);
}

Result<void> sync_and_close(UniqueFd& fd) {
  if (::fsync(fd.get()) != 0) {
    // Saved first, because closing the descriptor may overwrite errno.
    const int err = errno;
    fd.reset();
    return os_error(err);
  }
  if (fd.reset() != 0) return os_error(errno);
  return {};
}

}  // namespace

void sync_folder(const fs::path& folder) {
  // A bare file name has an empty parent path, which means the current folder. Failures are
  // ignored here, as the file itself is already in place.
  UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) ::fsync(dir.get());
}

DurableFile::DurableFile(fs::path target, fs::path temp, UniqueFd fd)
    : target_(std::move(target)), temp_(std::move(temp)), fd_(std::move(fd)) {}

// temp_ is exchanged for an empty path, because a moved-from path has no promised content and the
// old object's destructor would otherwise delete the new owner's file.
DurableFile::DurableFile(DurableFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, fs::path())),
      fd_(std::move(other.fd_)),
      written_(other.written_) {}

DurableFile& DurableFile::operator=(DurableFile&& other) noexcept {
  if (this != &other) {
    // Drops this object's own unfinished file before its path is overwritten, or it would stay on
    // disk.
    discard();
    target_ = std::move(other.target_);
    temp_ = std::exchange(other.temp_, fs::path());
    fd_ = std::move(other.fd_);
    written_ = other.written_;
  }
  return *this;
}

DurableFile::~DurableFile() { discard(); }

void DurableFile::discard() {
  fd_.reset();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  // An empty temp_ means there is nothing to delete, so discard() may run again.
  temp_.clear();
}

// The temporary file sits beside the target because a rename cannot cross file systems. A name
// clash gets a new suffix, up to 16 tries; other errors end the loop at once.
Result<DurableFile> DurableFile::create(const fs::path& target, mode_t mode) {
  const fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 16; ++attempt) {
    // For "notes.json" this gives a hidden name such as ".notes.json.0a1b2c3d4e5f.tmp".
    fs::path temp = folder / ("." + target.filename().string() + "." + random_suffix() + ".tmp");
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd) return DurableFile(target, std::move(temp), std::move(fd));
    if (errno != EEXIST) return os_error(errno);
  }
  return os_error(EEXIST);
}

// After a failure part of the bytes may be in the file and publish() does not know of it, so the
// caller must not go on to publish.
Result<void> DurableFile::write(std::span<const std::uint8_t> bytes) {
  if (!fd_) return os_error(EBADF);
  std::size_t done = 0;
  // write() may take fewer bytes than asked, so the loop continues from what was accepted; a
  // signal before any byte was written just means trying again.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // A hint only: the fsync in publish() is what makes the file durable, so a failure here
  // changes nothing.
  ::sync_file_range(fd_.get(), written_, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
  written_ += static_cast<off_t>(bytes.size());
  return {};
}

Result<Published> DurableFile::publish(Existing existing) {
  if (!fd_) return os_error(EBADF);
  // The content must reach the disk before the name does, or a crash could leave the target name
  // on an incomplete file. This also closes fd_, so a second publish() answers EBADF.
  if (auto closed = sync_and_close(fd_); !closed) return std::move(closed).take_error();
  auto moved = move_to(temp_, target_, existing);
  if (!moved || *moved == Published::target_exists) return moved;  // the destructor cleans up
  // The file now belongs to the target name, so the destructor has nothing left to delete.
  temp_.clear();
  sync_folder(target_.parent_path());
  return Published::placed;
}

Result<Published> write_file_durably(const fs::path& target, std::span<const std::uint8_t> bytes,
                                     Existing existing, mode_t mode) {
  auto file = DurableFile::create(target, mode);
  if (!file) return std::move(file).take_error();
  if (auto written = file->write(bytes); !written) return std::move(written).take_error();
  return file->publish(existing);
}

// The source must be on the target's file system. It keeps its name when the target exists or the
// move fails.
Result<Published> publish_file_durably(const fs::path& from, const fs::path& target,
                                       Existing existing) {
  // Read access is enough, since fsync flushes the file's data whichever descriptor wrote it.
  UniqueFd fd(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return os_error(errno);
  if (auto closed = sync_and_close(fd); !closed) return std::move(closed).take_error();
  auto moved = move_to(from, target, existing);
  if (moved && *moved == Published::placed) sync_folder(target.parent_path());
  return moved;
}

}  // namespace tvh::host
