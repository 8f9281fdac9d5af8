// Blocks 1 and 2 of the schema script: the service's own key/value table and the first form of
// the outgoing change queue (its later columns are added by the later upgrade steps).
export const CORE_TABLES = `
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS _meta (key TEXT PRIMARY KEY, value TEXT);

CREATE TABLE IF NOT EXISTS sync_log (
  id TEXT PRIMARY KEY, store_name TEXT NOT NULL, record_id TEXT NOT NULL, operation TEXT NOT NULL,
  payload TEXT, base_version INTEGER DEFAULT 0, status TEXT DEFAULT 'pending',
  retry_count INTEGER DEFAULT 0, last_error TEXT, created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_sync_log_status ON sync_log(status, created_at ASC);
CREATE INDEX IF NOT EXISTS idx_sync_log_store ON sync_log(store_name, status);
CREATE INDEX IF NOT EXISTS idx_sync_log_record_id ON sync_log(record_id);
`;
