#pragma once
// Runs a registered copy on the host's blocking pool and settles the registration when the
// run ends. The reply comes through `done`, called once from the pool thread.

#include <functional>
#include <memory>
#include <string>

#include "chunked_copy.h"
#include "download_outcome.h"
#include "download_state.h"
#include "host/core/app_handle.h"
#include "host/core/result.h"

namespace tvh::downloads {

using OutcomeCallback = std::function<void(Result<DownloadOutcome>)>;

inline constexpr char kAbnormalEndPrefix[] = "The copy task ended abnormally: ";

// Copies on app.blocking(); never blocks the caller. A run that ends abnormally answers
// "The copy task ended abnormally: <cause>" and frees its running slot.
void drive(host::AppHandle& app, std::shared_ptr<DownloadManagerState> state, std::string id,
           CopyArgs args, CopyServices services, OutcomeCallback done);

// `begin` then `drive`; a refused registration answers at once with its text.
void start_download(host::AppHandle& app, std::shared_ptr<DownloadManagerState> state,
                    std::string id, std::string_view source_path, std::string_view dest_path,
                    CopyServices services, OutcomeCallback done);

// `begin_resume` then `drive`.
void resume_download(host::AppHandle& app, std::shared_ptr<DownloadManagerState> state,
                     std::string id, CopyServices services, OutcomeCallback done);

}  // namespace tvh::downloads
