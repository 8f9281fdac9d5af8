#pragma once
// The managed state of the downloads service: one lock around the map from the page's
// download id to its registered copy. Nothing of it is stored; a restart forgets every
// registration (part files already on disk stay where they are).

#include <sys/types.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tvh::downloads {

using Flag = std::shared_ptr<std::atomic<bool>>;

// What the source looked like when the copy was registered; a resume refuses a source that
// no longer matches, because appending to the part file would splice two different files.
struct SourceStamp {
  std::uint64_t size = 0;
  timespec modified{};
};

// What one copy run gets: the same flags as the registration, not copies of them.
struct CopyArgs {
  std::string source_path;
  // The name the finished copy will have.
  std::filesystem::path final_path;
  // The final path's text followed by ".part", in the same folder.
  std::filesystem::path part_path;
  Flag pause;
  Flag cancel;
  // The source's size when the copy was registered.
  std::uint64_t total_bytes = 0;
  // The destination the page asked for: when the final name is taken by the time the copy
  // finishes, the next free name is counted from it.
  std::filesystem::path requested_path;
  SourceStamp source;
};

// One registered copy: what each of its runs gets, and whether a run is in progress.
struct DownloadHandle {
  CopyArgs copy;
  bool running = false;
};

struct DownloadManagerState {
  std::mutex mutex;
  std::unordered_map<std::string, DownloadHandle> downloads;
};

inline constexpr std::size_t kMaxRunningCopies = 4;

}  // namespace tvh::downloads
