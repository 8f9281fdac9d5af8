#include "download_commands.h"

#include "downloads/copy_driver.h"
#include "downloads/download_registry.h"
#include "host/core/args.h"
#include "host/core/file_reach.h"
#include "host/plugins/notification/notification_plugin.h"

namespace tvh::app {
namespace {

using downloads::DownloadManagerState;
using host::decode_arg;

// Registered at start-up; its absence is a wiring mistake, reported instead of crashing.
std::shared_ptr<DownloadManagerState> registry(host::Invocation& inv, host::AppHandle& app) {
  auto state = app.state().get<DownloadManagerState>();
  if (!state) inv.responder.reject(host::StateRegistry::not_managed_text("DownloadManagerState"));
  return state;
}

downloads::CopyServices copy_services() {
  return downloads::CopyServices{[](const std::string& title, const std::string& body) {
    // A notification the desktop cannot show changes nothing about the copy.
    (void)host::show_desktop_notification(title, body);
  }};
}

downloads::OutcomeCallback answer_with_outcome(const host::Responder& reply) {
  return [reply](Result<downloads::DownloadOutcome> outcome) {
    if (!outcome) return reply.reject(outcome.error());
    reply.resolve(downloads::to_json(*outcome));
  };
}

// pause_download and cancel_download: a lookup and a flag store, answered null at once.
void flag_command(host::Invocation& inv, host::AppHandle& app,
                  void (*set_flag)(DownloadManagerState&, const std::string&)) {
  auto state = registry(inv, app);
  if (!state) return;
  auto id = decode_arg<std::string>(inv, "downloadId");
  if (!id) return inv.responder.reject(id.error());
  set_flag(*state, *id);
  inv.responder.resolve(nullptr);
}

}  // namespace

void start_download_command(host::Invocation& inv, host::AppHandle& app) {
  auto state = registry(inv, app);
  if (!state) return;
  auto id = decode_arg<std::string>(inv, "downloadId");
  if (!id) return inv.responder.reject(id.error());
  auto source = decode_arg<std::string>(inv, "sourcePath");
  if (!source) return inv.responder.reject(source.error());
  auto dest = decode_arg<std::string>(inv, "destPath");
  if (!dest) return inv.responder.reject(dest.error());
  // A copy reads a file the user picked or the application's own (a snapshot), and writes
  // only where the user picked; a name already taken goes to the next free name, so the
  // target's own overwrite rule is not needed, but its link and reach rules are.
  const auto& picks = *host::fs_scope(app.state());
  auto from = host::reach_path(picks, app.dirs(), *source);
  if (!from) return inv.responder.reject(from.error());
  auto to = host::reach_path(picks, app.dirs(), *dest);
  if (!to) return inv.responder.reject(to.error());
  if (auto link = host::refuse_symbolic_link(*dest); !link)
    return inv.responder.reject(link.error());
  downloads::start_download(app, std::move(state), std::move(*id), from->string(), to->string(),
                            copy_services(), answer_with_outcome(inv.responder));
}

void resume_download_command(host::Invocation& inv, host::AppHandle& app) {
  auto state = registry(inv, app);
  if (!state) return;
  auto id = decode_arg<std::string>(inv, "downloadId");
  if (!id) return inv.responder.reject(id.error());
  downloads::resume_download(app, std::move(state), std::move(*id), copy_services(),
                             answer_with_outcome(inv.responder));
}

void pause_download_command(host::Invocation& inv, host::AppHandle& app) {
  flag_command(inv, app, &downloads::pause_download);
}

void cancel_download_command(host::Invocation& inv, host::AppHandle& app) {
  flag_command(inv, app, &downloads::cancel_download);
}

}  // namespace tvh::app
