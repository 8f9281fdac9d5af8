import { afterEach, describe, expect, it, vi } from 'vitest';

import { schemaShape, startTestDb, type TestDb } from '../../test/dbService';
import { loadDatabase, type DatabaseLoader, type SqlHandle } from './connection';
import { BASE_TABLES } from './schema/baseTables';
import { SCHEMA_SCRIPT } from './schema/script';
import { splitStatements } from './splitter';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.stop();
  t = null;
  vi.doUnmock('./schema/script');
  vi.resetModules();
});

/** A loader that counts the calls each database makes through the bridge. */
function countingLoader(): { load: DatabaseLoader; calls: () => number } {
  let calls = 0;
  const load: DatabaseLoader = async (connection) => {
    calls += 1;
    const inner = await loadDatabase(connection);
    const counted =
      <A extends unknown[], R>(fn: (...args: A) => Promise<R>) =>
      (...args: A) => {
        calls += 1;
        return fn(...args);
      };
    return {
      path: inner.path,
      execute: counted(inner.execute),
      select: counted(inner.select) as SqlHandle['select'],
      executeBatch: counted(inner.executeBatch),
      close: counted(inner.close),
    };
  };
  return { load, calls: () => calls };
}

function firstForm(table: string): string {
  const create = splitStatements(BASE_TABLES).find((s) =>
    s.startsWith(`CREATE TABLE IF NOT EXISTS ${table} (`),
  );
  if (!create) throw new Error(`no first form of ${table}`);
  return create;
}

// A file as an early release left it: tables in their first form, an index and a view of an
// earlier definition, no hash and no migration done.
const EARLY_FORM = [
  'CREATE TABLE _meta (key TEXT PRIMARY KEY, value TEXT)',
  `CREATE TABLE sync_log (id TEXT PRIMARY KEY, store_name TEXT NOT NULL, record_id TEXT NOT NULL,
    operation TEXT NOT NULL, payload TEXT, base_version INTEGER DEFAULT 0, status TEXT DEFAULT 'pending',
    retry_count INTEGER DEFAULT 0, last_error TEXT, created_at TEXT NOT NULL)`,
  firstForm('students'),
  firstForm('grade_records'),
  'CREATE UNIQUE INDEX idx_gr_unique ON grade_records(student_id, question_id, cass_id, term_id, type)',
  'CREATE VIEW staff AS SELECT id FROM students',
];

async function viewRowids(db: SqlHandle): Promise<unknown[]> {
  return db.select(
    "SELECT rowid, name FROM sqlite_master WHERE type IN ('view', 'index') ORDER BY name",
  );
}

describe('the form of the schema in a file', () => {
  it('ends in one schema from a new file, from the script as written, from an early form and from the current form', async () => {
    const counting = countingLoader();
    t = await startTestDb({ load: counting.load });

    const before = counting.calls();
    const fresh = await t.db.init({ dbName: 'fresh' });
    // Load, the state read, the state read's fallback on a file with no tables, one batch.
    expect(counting.calls() - before).toBeLessThanOrEqual(4);
    const shape = await schemaShape(fresh);
    expect(shape.length).toBeGreaterThan(1000);

    // A file holding only the key table is not new: the whole script runs as written.
    const written = await t.raw('written');
    await written.execute(EARLY_FORM[0]);
    await t.db.init({ dbName: 'written' });
    expect(await schemaShape(written)).toEqual(shape);

    const early = await t.raw('early');
    for (const statement of EARLY_FORM) await early.execute(statement);
    await t.db.init({ dbName: 'early' });
    expect(await schemaShape(early)).toEqual(shape);

    // A current file whose hash is lost runs the script again and keeps every view it has.
    await t.db.init({ dbName: 'fresh' });
    const rowids = await viewRowids(fresh);
    await fresh.execute("DELETE FROM _meta WHERE key = 'schema_hash'");
    await t.db.init({ dbName: 'fresh' });
    expect(await schemaShape(fresh)).toEqual(shape);
    expect(await viewRowids(fresh)).toEqual(rowids);

    expect(t.logs).toEqual([]);
  });

  it('skips the script on a current file, in three calls', async () => {
    const counting = countingLoader();
    t = await startTestDb({ load: counting.load });
    const db = await t.db.init({ dbName: 'current' });
    const hash = await t.db.getMeta('schema_hash');
    expect(hash).toMatch(/^[0-9a-f]{64}$/);
    await db.execute('DROP INDEX list_students_updated');

    const before = counting.calls();
    await t.db.init({ dbName: 'current' });
    // Load, the state read, the interrupted changes queued again.
    expect(counting.calls() - before).toBe(3);
    expect(
      await db.select("SELECT name FROM sqlite_master WHERE name = 'list_students_updated'"),
    ).toEqual([]);

    // A file made by another form of the script runs it.
    await t.db.setMeta('schema_hash', 'an earlier script');
    await t.db.init({ dbName: 'current' });
    expect(
      await db.select("SELECT name FROM sqlite_master WHERE name = 'list_students_updated'"),
    ).toEqual([{ name: 'list_students_updated' }]);
    expect(await t.db.getMeta('schema_hash')).toBe(hash);
  });

  it('notices a statement added to the script, on current files and new ones', async () => {
    t = await startTestDb();
    await t.db.init({ dbName: 'before' });
    const oldHash = await t.db.getMeta('schema_hash');
    await t.stop();
    t = null;

    vi.resetModules();
    vi.doMock('./schema/script', () => ({
      SCHEMA_SCRIPT: `${SCHEMA_SCRIPT}\nALTER TABLE sync_log ADD COLUMN later_column TEXT;\nCREATE INDEX IF NOT EXISTS idx_sync_log_later ON sync_log(later_column);`,
    }));
    const { startTestDb: startChanged, schemaShape: shapeOf } = await import(
      '../../test/dbService'
    );
    t = await startChanged();
    const existing = await t.db.init({ dbName: 'before' });
    expect(await t.db.getMeta('schema_hash')).not.toBe(oldHash);
    const fresh = await t.db.init({ dbName: 'after' });
    for (const db of [existing, fresh]) {
      expect(
        await db.select(
          "SELECT name FROM pragma_table_info('sync_log') WHERE name = 'later_column'",
        ),
      ).toHaveLength(1);
      expect(
        await db.select("SELECT name FROM sqlite_master WHERE name = 'idx_sync_log_later'"),
      ).toHaveLength(1);
    }
    expect(await shapeOf(existing)).toEqual(await shapeOf(fresh));
    expect(t.logs).toEqual([]);
  });

  it('runs the script again at the next open when a statement of it failed', async () => {
    t = await startTestDb();
    const raw = await t.raw('faulty');
    // A view where the script makes a table: its CREATE TABLE IF NOT EXISTS does nothing and
    // the statements that need the table fail.
    await raw.execute('CREATE TABLE _meta (key TEXT PRIMARY KEY, value TEXT)');
    await raw.execute('CREATE VIEW wards AS SELECT 1 AS id');
    await t.db.init({ dbName: 'faulty' });
    expect(t.logs.some((l) => l.startsWith('[DB] init statement failed'))).toBe(true);
    expect(await t.db.getMeta('schema_hash')).toBeNull();

    await raw.execute('DROP VIEW wards');
    t.logs.length = 0;
    await t.db.init({ dbName: 'faulty' });
    expect(t.logs).toEqual([]);
    expect(await t.db.getMeta('schema_hash')).toMatch(/^[0-9a-f]{64}$/);
    expect(await raw.select("SELECT type FROM sqlite_master WHERE name = 'wards'")).toEqual([
      { type: 'table' },
    ]);
  });
});
