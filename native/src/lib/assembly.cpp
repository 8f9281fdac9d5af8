#include "assembly.h"

#include "build_settings.h"
#include "dispatcher.h"
#include "host/plugins/updater/updater_plugin.h"
#include "legacy_data/legacy_migration.h"

namespace tvh::app {
namespace {

updater::UpdaterConfig updater_settings() {
  updater::UpdaterConfig settings;
  settings.endpoint = config::build::kUpdaterEndpoint;
  settings.public_key = config::build::kUpdaterPublicKey;
  settings.current_version = config::build::kVersion;
  return settings;
}

}  // namespace

void assemble(host::HostBuilder& builder) {
  // The host's own path module comes as a plugin too; it is not one of the seven below and
  // its place among them does not matter (it lands with its line):
  //   builder.plugin(make_path_plugin());
  // Plugins, in this order (a plugin lands with its line):
  //   sql (no migrations), process, updater, notification, dialog, fs, opener
  //   builder.plugin(make_sql_plugin());
  //   builder.plugin(make_process_plugin());
  builder.plugin(updater::make_updater_plugin(updater_settings(), updater::running_executable()));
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
  //   builder.manage(std::make_shared<DownloadManagerState>(), "DownloadManagerState");

  builder.invoke_handler([](host::Invocation& inv, host::AppHandle& app) {
    return dispatch(command_table(), inv, app);
  });
}

}  // namespace tvh::app
