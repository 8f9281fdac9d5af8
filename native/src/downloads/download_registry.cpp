#include "download_registry.h"

#include <sys/stat.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <system_error>

#include "free_name.h"

namespace tvh::downloads {
namespace fs = std::filesystem;

namespace {

std::size_t running_count(const DownloadManagerState& state) {
  return static_cast<std::size_t>(std::count_if(state.downloads.begin(), state.downloads.end(),
                                                [](const auto& e) { return e.second.running; }));
}

CopyArgs start_run(DownloadHandle& handle) {
  handle.running = true;
  handle.pause->store(false);
  handle.cancel->store(false);
  return CopyArgs{handle.source_path, handle.final_path,  handle.part_path,      handle.pause,
                  handle.cancel,      handle.total_bytes, handle.requested_path, handle.source};
}

bool is_registered_destination(const DownloadManagerState& state, const fs::path& path) {
  return std::any_of(state.downloads.begin(), state.downloads.end(),
                     [&](const auto& e) { return e.second.final_path == path; });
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
    return make_error("Could not read source file " + source + ": " +
                      std::system_category().message(errno));
  }

  // A name another registered copy will finish under counts as taken: two copies must never
  // share one part file.
  auto final_path = choose_free_path(requested, [&](const fs::path& candidate) {
    return exists_on_disk(candidate) || is_registered_destination(state, candidate);
  });
  if (!final_path) return std::move(final_path).take_error();

  DownloadHandle handle;
  handle.source_path = source;
  handle.final_path = *final_path;
  handle.part_path = fs::path(final_path->string() + ".part");
  handle.pause = std::make_shared<std::atomic<bool>>(false);
  handle.cancel = std::make_shared<std::atomic<bool>>(false);
  handle.total_bytes = static_cast<std::uint64_t>(st.st_size);
  handle.requested_path = requested;
  handle.source = SourceStamp{handle.total_bytes, st.st_mtim};
  // A part file under this name belongs to no registration (a copy forgotten at a restart,
  // possibly of another file); resuming from it could splice two files together.
  ::unlink(handle.part_path.c_str());
  auto [it, inserted] = state.downloads.emplace(id, std::move(handle));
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
    it->second.pause->store(true);
}

void cancel_download(DownloadManagerState& state, const std::string& id) {
  std::lock_guard lock(state.mutex);
  auto it = state.downloads.find(id);
  if (it == state.downloads.end()) return;
  it->second.cancel->store(true);
  if (!it->second.running) {
    ::unlink(it->second.part_path.c_str());
    state.downloads.erase(it);
  }
}

}  // namespace tvh::downloads
