#pragma once
// Rows of the command table for the five backup commands. Each decodes its arguments in
// table order on the worker pool, then seals or opens the database on the blocking pool.

#include "host/core/app_handle.h"
#include "host/core/invocation.h"

namespace tvh::app {

void export_backup_command(host::Invocation& inv, host::AppHandle& app);
void import_backup_command(host::Invocation& inv, host::AppHandle& app);
void create_rotating_backup_command(host::Invocation& inv, host::AppHandle& app);
void list_rotating_backups_command(host::Invocation& inv, host::AppHandle& app);
void import_rotating_backup_command(host::Invocation& inv, host::AppHandle& app);

}  // namespace tvh::app
