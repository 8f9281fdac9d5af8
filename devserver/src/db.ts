import Database from 'better-sqlite3';

export type Db = Database.Database;

const SCHEMA = `
CREATE TABLE IF NOT EXISTS records (
  store TEXT NOT NULL,
  id TEXT NOT NULL,
  school TEXT,
  seq INTEGER NOT NULL,
  deleted INTEGER NOT NULL DEFAULT 0,
  data TEXT NOT NULL,
  PRIMARY KEY (store, id)
);
CREATE INDEX IF NOT EXISTS idx_records_seq ON records (store, school, seq);
CREATE INDEX IF NOT EXISTS idx_records_id ON records (id);
-- A school's live records in order, and their count, without reading other schools' rows.
CREATE INDEX IF NOT EXISTS idx_records_live ON records (store, school, deleted, seq);
-- The reference values lists filter by (see recordRefs.ts), one row per record and value.
CREATE TABLE IF NOT EXISTS record_refs (
  store TEXT NOT NULL,
  school TEXT,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  id TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_record_refs_value ON record_refs (store, school, key, value);
CREATE INDEX IF NOT EXISTS idx_record_refs_record ON record_refs (store, id);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
-- A record as it stood before a write that moved it (another class, student or owner), under
-- the sequence number of that write: a pull since before it tells whoever it left to drop it.
CREATE TABLE IF NOT EXISTS record_moves (
  store TEXT NOT NULL,
  id TEXT NOT NULL,
  seq INTEGER NOT NULL,
  was TEXT NOT NULL,
  PRIMARY KEY (store, id, seq)
);
CREATE TABLE IF NOT EXISTS credentials (
  id TEXT PRIMARY KEY,
  role TEXT NOT NULL,
  email TEXT NOT NULL,
  hash TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS idx_credentials_email ON credentials (role, email);
CREATE TABLE IF NOT EXISTS verification_codes (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL,
  code TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS change_results (
  school TEXT NOT NULL,
  change_id TEXT NOT NULL,
  result TEXT NOT NULL,
  PRIMARY KEY (school, change_id)
);
CREATE TABLE IF NOT EXISTS id_mappings (
  school TEXT NOT NULL,
  temp_id TEXT NOT NULL,
  real_id TEXT NOT NULL,
  PRIMARY KEY (school, temp_id)
);
CREATE TABLE IF NOT EXISTS files (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  mime TEXT NOT NULL,
  bytes BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS issued_tokens (
  jti TEXT PRIMARY KEY,
  sub TEXT NOT NULL,
  exp INTEGER NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sign_in_failures (
  account TEXT PRIMARY KEY,
  failures INTEGER NOT NULL,
  locked_until INTEGER
);
-- The newest entry of each school's accountability ledger (see ledger/ledgerHeads.ts).
CREATE TABLE IF NOT EXISTS ledger_heads (
  school TEXT PRIMARY KEY,
  seq INTEGER NOT NULL,
  code TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS push_subscriptions (
  owner TEXT NOT NULL,
  endpoint TEXT NOT NULL,
  subscription TEXT NOT NULL,
  PRIMARY KEY (owner, endpoint)
);
-- One row per run of a scheduled job and period (see schedule/scheduler.ts): the key keeps a
-- period from running twice, across restarts too.
CREATE TABLE IF NOT EXISTS job_runs (
  job TEXT NOT NULL,
  school TEXT NOT NULL,
  period TEXT NOT NULL,
  status TEXT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 1,
  started_at TEXT NOT NULL,
  finished_at TEXT,
  result TEXT,
  error TEXT,
  PRIMARY KEY (job, school, period)
);
`;

const TABLES = [
  'records',
  'record_refs',
  'counters',
  'record_moves',
  'credentials',
  'verification_codes',
  'change_results',
  'id_mappings',
  'files',
  'push_subscriptions',
  'issued_tokens',
  'sign_in_failures',
  'ledger_heads',
  'job_runs',
];
// `settings` survives a reset: it holds the token signing secret, made once per data file.

/** Up to this much of a data file is memory-mapped (SQLite's own default is none). */
const MMAP_BYTES = 1 << 30;

/** Opens the data file (or an in-memory database without one) and applies the schema. */
export function openDb(file: string | undefined): Db {
  const db = new Database(file ?? ':memory:');
  db.pragma('journal_mode = WAL');
  // A data file is read through a memory map: its pages come without a system call each, and
  // a school's file is larger than the page cache.
  if (file) db.pragma(`mmap_size = ${MMAP_BYTES}`);
  db.pragma('foreign_keys = ON');
  db.exec(SCHEMA);
  return db;
}

export function clearDb(db: Db): void {
  db.transaction(() => {
    for (const table of TABLES) db.prepare(`DELETE FROM ${table}`).run();
  })();
}
