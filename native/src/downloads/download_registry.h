#pragma once
// Registration rules of the copy registry: who may start, resume, pause or cancel a copy.
// Every function takes the registry lock itself and holds it only for the registration step.

#include <string>
#include <string_view>

#include "download_state.h"
#include "host/core/result.h"

namespace tvh::downloads {

inline constexpr char kAlreadyRunningText[] = "This download is already running.";
inline constexpr char kTooManyText[] =
    "Too many downloads are already running — try again once one finishes.";
inline constexpr char kNotFoundText[] = "This download can no longer be found — start a new one.";
inline constexpr char kSameDestinationText[] =
    "Another download is already writing to that destination.";

// Registers a new copy (or reuses a stopped registration of the same id, ignoring the new
// paths) and marks it running.
Result<CopyArgs> begin(DownloadManagerState& state, std::string_view source_path,
                       std::string_view dest_path, const std::string& id);

// Marks a stopped registration running again for a resume.
Result<CopyArgs> begin_resume(DownloadManagerState& state, const std::string& id);

// Sets the pause flag of a registered copy; an unknown id is ignored.
void pause_download(DownloadManagerState& state, const std::string& id);

// Sets the cancel flag; a copy that is not running is removed at once and its part file
// deleted. An unknown id is ignored.
void cancel_download(DownloadManagerState& state, const std::string& id);

}  // namespace tvh::downloads
