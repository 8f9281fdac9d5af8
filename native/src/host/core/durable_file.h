#pragma once
// Durable whole-file writes: the bytes go to a temporary name beside the target, the file is
// flushed to disk, renamed to the target, and the folder is flushed too, so that after a
// crash or a power cut the target is either the old file or the complete new one, never an
// empty or partial file under the target's name. Every file this program writes for keeps
// goes through here.
//
// Two forms: `replace` puts the new file in place of whatever has the target's name;
// `keep` never replaces anything and reports when the name was taken.
//
// Errors carry only the operating system's description; callers put their own sentence in
// front of it.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "result.h"
#include "unique_fd.h"

namespace tvh::host {

enum class Existing { replace, keep };
enum class Published { placed, target_exists };

// A new file under a temporary name ".<target name>.<random>.tmp" in the target's folder,
// removed again unless it is published. Names left behind by an earlier crash are never
// reused or mistaken for the target.
class DurableFile {
 public:
  // `mode` is reduced by the umask, as for any new file.
  static Result<DurableFile> create(const std::filesystem::path& target, mode_t mode = 0666);

  DurableFile(DurableFile&& other) noexcept;
  DurableFile& operator=(DurableFile&& other) noexcept;
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;
  ~DurableFile();

  int fd() const { return fd_.get(); }
  const std::filesystem::path& temp_path() const { return temp_; }
  const std::filesystem::path& target() const { return target_; }

  // Large files are written piece by piece; each piece starts on its way to the disk at once,
  // so that the flush before publishing finds little left to do.
  Result<void> write(std::span<const std::uint8_t> bytes);
  // Flushes and closes the file, then moves it to the target's name. With `keep` and the
  // name taken, the temporary file is removed and the target left as it is.
  Result<Published> publish(Existing existing);

 private:
  DurableFile(std::filesystem::path target, std::filesystem::path temp, UniqueFd fd);
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  UniqueFd fd_;
  off_t written_ = 0;
};

// The whole of `bytes` as the file `target`, in one of the two forms.
Result<Published> write_file_durably(const std::filesystem::path& target,
                                     std::span<const std::uint8_t> bytes, Existing existing,
                                     mode_t mode = 0666);

// Moves a complete file that already lies in the target's folder (a finished "<name>.part")
// to `target`: flushes it, renames it and flushes the folder. With `keep` and the name taken,
// `from` stays where it is.
Result<Published> publish_file_durably(const std::filesystem::path& from,
                                       const std::filesystem::path& target, Existing existing);

// A rename is durable only once the folder's entry is on disk. Failure is not reported: the
// rename itself has happened and there is nothing the caller could do about it.
void sync_folder(const std::filesystem::path& folder);

}  // namespace tvh::host
