#include "run.h"

#include <cstdio>
#include <cstdlib>

#include "context.h"
#include "dispatcher.h"
#include "downloads/download_state.h"
#include "host/builder.h"
#include "host/context_thread.h"
#include "host/host_app.h"
#include "legacy_data/legacy_migration.h"

namespace tvh::app {

void run(const RunOptions& options) {
  host::HostBuilder builder;

  // Plugins, in this order (a plugin lands with its line):
  //   sql (no migrations), process, updater, notification, dialog, fs, opener
  //   builder.plugin(make_sql_plugin());
  //   builder.plugin(make_process_plugin());
  //   builder.plugin(make_updater_plugin());
  //   builder.plugin(make_notification_plugin());
  //   builder.plugin(make_dialog_plugin());
  //   builder.plugin(make_fs_plugin());
  //   builder.plugin(make_opener_plugin());

  // The migration's outcome never stops start-up: it reports its own problems.
  builder.setup([](host::AppHandle& app) -> Result<void> {
    legacy_data::migrate_from_legacy_identifier(app);
    return {};
  });

  // Managed state, voice first, downloads second (each lands with its module):
  //   builder.manage(std::make_shared<VoiceCaptureState>(), "VoiceCaptureState");
  builder.manage(std::make_shared<downloads::DownloadManagerState>(), "DownloadManagerState");

  builder.invoke_handler([](host::Invocation& inv, host::AppHandle& app) {
    return dispatch(command_table(), inv, app);
  });

  host::Context context = host::build_context_or_exit<host::Context>(&config::make_context);

  auto app = host::HostApp::build(std::move(builder), std::move(context),
                                  host::HostOptions{options.automation, "tvh-admin"});
  if (!app) host::exit_fatal("running the application failed: " + app.error());
  if (auto ran = (*app)->run(); !ran)
    host::exit_fatal("running the application failed: " + ran.error());
  (*app)->shutdown();
  // Closing the window ends the process at once: jobs still running on the pools (a long
  // copy, say) are not waited for.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace tvh::app
