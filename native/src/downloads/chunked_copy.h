#pragma once
// One copy run: the source is copied into "<final>.part" in 1 MiB chunks, continuing from
// whatever the part file already holds; the pause and cancel flags are read between chunks;
// at the end the part file is flushed and renamed to the final name.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "download_outcome.h"
#include "download_state.h"
#include "host/core/app_handle.h"
#include "host/core/result.h"

namespace tvh::downloads {

inline constexpr std::size_t kChunkSize = 1 << 20;
inline constexpr std::chrono::milliseconds kProgressInterval{150};

inline constexpr char kSourceGoneText[] =
    "The file this download was copying no longer exists (it may have been pruned).";
inline constexpr char kSourceChangedText[] =
    "The file this download was copying has changed since it started.";

// Shows a desktop notification {title, body}; failures are the notifier's own business.
using Notifier = std::function<void(const std::string& title, const std::string& body)>;

// What a copy run needs from outside besides its files. `now` is the clock that throttles
// progress events; tests replace it.
struct CopyServices {
  Notifier notify;
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

struct CopyEnd {
  CopyExit exit = CopyExit::completed;
  // Where the finished file lies: the registered final path, or the next free name when
  // something took that name while the copy ran (an existing file is never replaced).
  std::filesystem::path final_path;
};

Result<CopyEnd> copy_chunks(host::AppHandle& app, const std::string& id, const CopyArgs& args,
                            const CopyServices& services);

}  // namespace tvh::downloads
