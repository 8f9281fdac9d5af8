#pragma once
// Opening and closing one database file. Runs on the connection's worker thread only.

#include <filesystem>

#include "host/core/result.h"
#include "sqlite_handles.h"

namespace tvh::host::sql {

// How long a call waits for a lock another connection holds before it fails "database is
// locked".
inline constexpr int kBusyTimeoutMs = 5000;

// Creates the folder (with its parents) and the file when missing, switches the file to a
// write-ahead log (checked: the answer must be "wal") and turns secure_delete on, so deleted
// records are overwritten instead of lingering readable in free pages. The connection waits up
// to kBusyTimeoutMs for locks, cannot load extensions and refuses every ATTACH (whatever
// form its file name takes), DETACH and VACUUM INTO (SQLite's "not authorized").
Result<DatabasePtr> open_database_file(const std::filesystem::path& file);

// Rolls back a transaction left open and closes the file; on success the file and its
// "-wal"/"-shm" companions are no longer held by this process.
Result<void> close_database_file(DatabasePtr db);

}  // namespace tvh::host::sql
