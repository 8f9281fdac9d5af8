// The eight columns every record table ends its first form with. Columns a table gained later
// are added by ALTER TABLE after these, so the order of a table's columns tells its history.
export const COMMON_COLUMNS = `enc_payload TEXT, dek_iv TEXT, dek_cipher TEXT, updated_at TEXT, created_at TEXT,
  is_dirty INTEGER DEFAULT 0, _deleted INTEGER DEFAULT 0, deleted_at TEXT`;
