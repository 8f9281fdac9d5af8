#include "download_registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "free_name.h"
#include "host/core/os_error.h"
#include "host/core/unique_fd.h"

namespace tvh::downloads {
namespace fs = std::filesystem;

namespace {

std::size_t running_count(const DownloadManagerState& state) {
  return static_cast<std::size_t>(std::count_if(state.downloads.begin(), state.downloads.end(),
                                                [](const auto& e) { return e.second.running; }));
}

CopyArgs start_run(DownloadHandle& handle) {
  handle.running = true;
  handle.copy.pause->store(false);
  handle.copy.cancel->store(false);
  return handle.copy;
}

fs::path part_path_of(const fs::path& final_path) {
  return fs::path(final_path.string() + ".part");
}

bool is_registered_destination(const DownloadManagerState& state, const fs::path& path) {
  return std::any_of(state.downloads.begin(), state.downloads.end(),
                     [&](const auto& e) { return e.second.copy.final_path == path; });
}

}  // namespace

Result<CopyArgs> begin(DownloadManagerState& state, std::string_view source_path,
                       std::string_view dest_path, const std::string& id) {
  std::lock_guard lock(state.mutex);
  if (auto it = state.downloads.find(id); it != state.downloads.end()) {
    if (it->second.running) return make_error(kAlreadyRunningText);
    if (running_count(state) >= kMaxRunningCopies) return make_error(kTooManyText);
    return start_run(it->second);
  }

  const fs::path requested(dest_path);
  if (is_registered_destination(state, requested)) return make_error(kSameDestinationText);
  if (running_count(state) >= kMaxRunningCopies) return make_error(kTooManyText);

  const std::string source(source_path);
  struct stat st {};
  if (::stat(source.c_str(), &st) != 0) {
    return make_error("Could not read source file " + source + ": " + host::os_error_text(errno));
  }

  // A name another registered copy will finish under counts as taken: two copies must never
  // share one part file. So does a name whose "<name>.part" exists: that file is not this
  // copy's (a copy forgotten at a restart, or the user's own), and a copy never resumes from,
  // writes into or deletes a part file it did not create.
  const auto taken = [&](const fs::path& candidate) {
    return exists_on_disk(candidate) || exists_on_disk(part_path_of(candidate)) ||
           is_registered_destination(state, candidate);
  };
  auto final_path = choose_free_path(requested, taken);
  if (!final_path) return std::move(final_path).take_error();
  // Creating the part file now claims its name; one that appeared since the check sends the
  // copy on to the next free name. Any other failure is left to the run, which reports it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    host::UniqueFd claim(
        ::open(part_path_of(*final_path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (claim || errno != EEXIST) break;
    final_path = choose_free_path(requested, taken);
    if (!final_path) return std::move(final_path).take_error();
  }

  CopyArgs copy;
  copy.source_path = source;
  copy.final_path = *final_path;
  copy.part_path = part_path_of(*final_path);
  copy.pause = std::make_shared<std::atomic<bool>>(false);
  copy.cancel = std::make_shared<std::atomic<bool>>(false);
  copy.total_bytes = static_cast<std::uint64_t>(st.st_size);
  copy.requested_path = requested;
  copy.source = SourceStamp{copy.total_bytes, st.st_mtim};
  auto [it, inserted] = state.downloads.emplace(id, DownloadHandle{std::move(copy), false});
  return start_run(it->second);
}

Result<CopyArgs> begin_resume(DownloadManagerState& state, const std::string& id) {
  std::lock_guard lock(state.mutex);
  auto it = state.downloads.find(id);
  if (it == state.downloads.end()) return make_error(kNotFoundText);
  if (it->second.running) return make_error(kAlreadyRunningText);
  if (running_count(state) >= kMaxRunningCopies) return make_error(kTooManyText);
  return start_run(it->second);
}

void pause_download(DownloadManagerState& state, const std::string& id) {
  std::lock_guard lock(state.mutex);
  if (auto it = state.downloads.find(id); it != state.downloads.end())
    it->second.copy.pause->store(true);
}

void cancel_download(DownloadManagerState& state, const std::string& id) {
  std::lock_guard lock(state.mutex);
  auto it = state.downloads.find(id);
  if (it == state.downloads.end()) return;
  it->second.copy.cancel->store(true);
  if (!it->second.running) {
    ::unlink(it->second.copy.part_path.c_str());
    state.downloads.erase(it);
  }
}

}  // namespace tvh::downloads
