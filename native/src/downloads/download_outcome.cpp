/*
 * Turns a run's outcome and its progress counts into the JSON objects sent to the page. The key
 * names and status words are what the page reads, so changing one here changes that contract.
 */
#include "download_outcome.h"

#include "host/core/utf8_text.h"

namespace tvh::downloads {

namespace {
const char* status_text(CopyExit exit) {
  switch (exit) {
    case CopyExit::completed:
      return "completed";
    case CopyExit::paused:
      return "paused";
    case CopyExit::cancelled:
      return "cancelled";
  }
  // Reached only by a value outside the enum; the switch covers each enumerator.
  return "completed";
}
}  // namespace

Json to_json(const DownloadOutcome& outcome) {
  Json out = Json::object();
  out["status"] = status_text(outcome.status);
  out["path"] = host::utf8_lossy(outcome.path.string());
  out["bytesCopied"] = outcome.bytes_copied;
  out["totalBytes"] = outcome.total_bytes;
  return out;
}

Json progress_payload(const std::string& id, std::uint64_t bytes_copied,
                      std::uint64_t total_bytes) {
  Json out = Json::object();
  out["downloadId"] = id;
  out["bytesCopied"] = bytes_copied;
  out["totalBytes"] = total_bytes;
  return out;
}

}  // namespace tvh::downloads
