#include "assembly.h"

#include "build_settings.h"
#include "dispatcher.h"
#include "downloads/download_state.h"
#include "host/core/running_executable.h"
#include "host/plugins/dialog/dialog_plugin.h"
#include "host/plugins/fs/fs_plugin.h"
#include "host/plugins/notification/notification_plugin.h"
#include "host/plugins/opener/opener_plugin.h"
#include "host/plugins/path/path_plugin.h"
#include "host/plugins/process/process_plugin.h"
#include "host/plugins/sql/sql_plugin.h"
#include "host/plugins/updater/updater_plugin.h"
#include "legacy_data/legacy_migration.h"
#include "voice/voice_capture_state.h"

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

void assemble(host::HostBuilder& builder, std::span<const CommandRow> extra_commands) {
  // The host's own path module comes as a plugin too; it is not one of the seven below and
  // its place among them does not matter.
  builder.plugin(host::make_path_plugin());
  // Plugins, in this fixed order: sql (no migrations), process, updater, notification,
  // dialog, fs, opener.
  builder.plugin(host::make_sql_plugin());
  builder.plugin(host::make_process_plugin());
  builder.plugin(updater::make_updater_plugin(updater_settings(), host::running_executable()));
  builder.plugin(host::make_notification_plugin());
  builder.plugin(host::make_dialog_plugin());
  builder.plugin(host::make_fs_plugin());
  builder.plugin(host::make_opener_plugin());

  // The migration's outcome never stops start-up: it reports its own problems.
  builder.setup([](host::AppHandle& app) -> Result<void> {
    legacy_data::migrate_from_legacy_identifier(app);
    return {};
  });

  // Managed state, voice first, downloads second (each lands with its module):
  builder.manage(std::make_shared<voice::VoiceCaptureState>(), "VoiceCaptureState");
  builder.manage(std::make_shared<downloads::DownloadManagerState>(), "DownloadManagerState");

  builder.invoke_handler([extra_commands](host::Invocation& inv, host::AppHandle& app) {
    return dispatch(command_table(), inv, app) || dispatch(extra_commands, inv, app);
  });
}

}  // namespace tvh::app
