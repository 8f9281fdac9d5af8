#pragma once
// The two records the page receives: the reply of a start or resume, and the payload of
// the "download-progress" event.

#include <cstdint>
#include <filesystem>
#include <string>

#include "host/core/json.h"

namespace tvh::downloads {

inline constexpr char kProgressEvent[] = "download-progress";

enum class CopyExit { completed, paused, cancelled };

struct DownloadOutcome {
  CopyExit status = CopyExit::completed;
  std::filesystem::path path;
  std::uint64_t bytes_copied = 0;
  std::uint64_t total_bytes = 0;
};

// {"status", "path", "bytesCopied", "totalBytes"}; the path's bytes that are not UTF-8
// become U+FFFD.
Json to_json(const DownloadOutcome& outcome);

// {"downloadId", "bytesCopied", "totalBytes"}.
Json progress_payload(const std::string& id, std::uint64_t bytes_copied, std::uint64_t total_bytes);

}  // namespace tvh::downloads
