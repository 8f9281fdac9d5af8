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
  handle.copy.pause->store(false);
  handle.copy.cancel->store(false);
  return handle.copy;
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
    return make_error("Could not read source file " + source + ": " +
                      std::system_category().message(errno));
  }

  // A name another registered copy will finish under counts as taken: two copies must never
  // share one part file.
  auto final_path = choose_free_path(requested, [&](const fs::path& candidate) {
    return exists_on_disk(candidate) || is_registered_destination(state, candidate);
  });
  if (!final_path) return std::move(final_path).take_error();

  CopyArgs copy;
  copy.source_path = source;
  copy.final_path = *final_path;
  copy.part_path = fs::path(final_path->string() + ".part");
  copy.pause = std::make_shared<std::atomic<bool>>(false);
  copy.cancel = std::make_shared<std::atomic<bool>>(false);
  copy.total_bytes = static_cast<std::uint64_t>(st.st_size);
  copy.requested_path = requested;
  copy.source = SourceStamp{copy.total_bytes, st.st_mtim};
  // A part file under this name belongs to no registration (a copy forgotten at a restart,
  // possibly of another file); resuming from it could splice two files together.
  ::unlink(copy.part_path.c_str());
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
