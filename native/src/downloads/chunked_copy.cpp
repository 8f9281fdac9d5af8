/*
 * Copies a source file into its part file and then publishes that under a free final name. The
 * part file's length is the only record of progress: a run starts at that offset in both files, so
 * a pause or a failed read or write can be continued later. The source is first compared with the
 * stamp taken at registration, since old and new content must not be joined. Flags in CopyArgs are
 * shared with the registry, which is how pause and cancel reach a running loop.
 */
#include "chunked_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "free_name.h"
#include "host/core/durable_file.h"
#include "host/core/os_error.h"
#include "host/core/unique_fd.h"
#include "host/core/utf8_text.h"

namespace tvh::downloads {
namespace fs = std::filesystem;
using host::UniqueFd;

namespace {

Error fail(const char* prefix, int err) { return make_error(prefix + host::os_error_text(err)); }

// An event the page cannot receive must not stop the copy.
void send_progress(host::AppHandle& app, const std::string& id, std::uint64_t copied,
                   std::uint64_t total) {
  try {
    app.emit(kProgressEvent, progress_payload(id, copied, total));
  } catch (...) {
  }
}

void show_done(const Notifier& notify, const fs::path& final_path) {
  if (!notify) return;
  std::string name = final_path.filename().string();
  // The name falls back to "file" so that the notifier is given valid, non-empty UTF-8.
  if (name.empty() || !host::is_valid_utf8(name)) name = "file";
  try {
    notify("Download complete", name);
  } catch (...) {
  }
}

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Moves the finished part file to its final name durably, never replacing a file: when the
// final name has been taken meanwhile, the next free numbered name of the requested
// destination is used instead.
Result<fs::path> move_into_place(const fs::path& part, const fs::path& final_path,
                                 const fs::path& requested) {
  fs::path target = final_path;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto placed = host::publish_file_durably(part, target, host::Existing::keep);
    if (!placed) return make_error("Could not finalize downloaded file: " + placed.error());
    if (*placed == host::Published::placed) return target;
    // Counting from the requested name avoids stacked numbers: with "report.pdf" and "report
    // (1).pdf" both on disk, this gives "report (2).pdf", where counting from the latter would
    // give "report (1) (1).pdf".
    auto next = choose_free_path(requested.empty() ? final_path : requested, exists_on_disk);
    if (!next) return std::move(next).take_error();
    target = *next;
  }
  return fail("Could not finalize downloaded file: ", EEXIST);
}

}  // namespace

Result<CopyEnd> copy_chunks(host::AppHandle& app, const std::string& id, const CopyArgs& args,
                            const CopyServices& services) {
  const std::uint64_t total = args.total_bytes;
  struct stat src_st {};
  if (::stat(args.source_path.c_str(), &src_st) != 0) return make_error(kSourceGoneText);
  if (static_cast<std::uint64_t>(src_st.st_size) != total ||
      !same_time(src_st.st_mtim, args.source.modified)) {
    ::unlink(args.part_path.c_str());
    return make_error(kSourceChangedText);
  }

  std::uint64_t offset = 0;
  struct stat part_st {};
  if (::stat(args.part_path.c_str(), &part_st) == 0) {
    offset = static_cast<std::uint64_t>(part_st.st_size);
    // A part longer than the source cannot be a prefix of it, so the copy starts over. One of
    // equal length is kept: the first read then meets the end of the file and the run goes
    // straight to publishing.
    if (offset > total) {
      ::unlink(args.part_path.c_str());
      offset = 0;
    }
  }

  UniqueFd src(::open(args.source_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!src) return fail("Could not open source file: ", errno);
  if (::lseek(src.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
    return fail("Could not seek source file: ", errno);
  }
  ::posix_fadvise(src.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  // Opened without O_TRUNC, because the bytes already there are the progress being continued.
  UniqueFd part(::open(args.part_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
  if (!part) return fail("Could not open destination file: ", errno);
  if (::lseek(part.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
    return fail("Could not seek destination file: ", errno);
  }

  const auto buffer = std::make_unique<std::uint8_t[]>(kChunkSize);
  std::uint64_t copied = offset;
  auto last_event = services.now();
  // The loop tests cancel only after writing a chunk, so this catches a cancel set before the
  // first one, even when nothing is left to read.
  if (args.cancel->load()) return CopyEnd{CopyExit::cancelled, args.final_path};

  for (;;) {
    // Tested before the read, so a pause set during the last chunk still answers paused; the next
    // run finds a full part file and only publishes it.
    if (args.pause->load()) return CopyEnd{CopyExit::paused, args.final_path};
    const ssize_t got = ::read(src.get(), buffer.get(), kChunkSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail("Read failed: ", errno);
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      // write may accept fewer bytes than asked: if it takes 1,000,000 of 1,048,576, the next turn
      // writes the remaining 48,576.
      const ssize_t put = ::write(part.get(), buffer.get() + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return fail("Write failed: ", errno);
      }
      done += put;
    }
    copied += static_cast<std::uint64_t>(got);
    if (const auto t = services.now(); t - last_event >= kProgressInterval) {
      send_progress(app, id, copied, total);
      last_event = services.now();
    }
    // The part file is left in place here; the driver's settlement deletes it.
    if (args.cancel->load()) return CopyEnd{CopyExit::cancelled, args.final_path};
  }

  // Sent regardless of the interval, so the page gets the last count even if the final chunk came
  // within 150 ms of an event.
  send_progress(app, id, copied, total);
  src.reset();
  // Closed explicitly because close can report a delayed write error, which must stop the file
  // from being published.
  if (part.reset() != 0) return fail("Could not finalize destination file: ", errno);

  auto placed = move_into_place(args.part_path, args.final_path, args.requested_path);
  if (!placed) return std::move(placed).take_error();
  show_done(services.notify, *placed);
  return CopyEnd{CopyExit::completed, *placed};
}

}  // namespace tvh::downloads
