import { afterEach, describe, expect, it } from 'vitest';

import { catalogue, countObjects, startTestDb, type TestDb } from '../../test/dbService';
import { createTableSql, TABLE_FORMS } from './tableForms';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.stop();
  t = null;
});

// Columns the tables gained in later releases: a file of an early form lacks them.
const LATER_COLUMNS: Readonly<Record<string, readonly string[]>> = {
  students: [
    'graduated_at',
    'graduating_session_id',
    'is_external_candidate',
    'external_exam_type_id',
    'has_seen_exam_guide',
  ],
  classes: ['status'],
  grade_records: ['terminal_report_id', 'created_by', 'regraded_at'],
};

/** A table as an early release created it: its current form without its later columns. */
function firstForm(table: string): string {
  const form = TABLE_FORMS.get(table);
  if (!form) throw new Error(`no first form of ${table}`);
  const later = LATER_COLUMNS[table] ?? [];
  return createTableSql({
    ...form,
    columns: form.columns.filter((c) => !later.includes(c.name)),
    keyColumns: [],
  });
}

const CURRENT = { tables: 83, views: 58, searchTables: 27, triggers: 84, indexes: 241 };

async function columnsOf(t: TestDb, table: string): Promise<string[]> {
  const rows = await t.db._getDb()!.select<{ name: string }>(`PRAGMA table_info(${table})`);
  return rows.map((r) => r.name);
}

async function migrationMarks(t: TestDb): Promise<string[]> {
  return Object.keys(await t.db.getMetaPrefix('onetime_migration:'));
}

describe('schema at open', () => {
  it('builds the whole current schema on a new file, and a second open changes nothing', async () => {
    t = await startTestDb();
    const db = await t.db.init({ dbName: 'fresh' });
    expect(await countObjects(db)).toEqual(CURRENT);
    expect(await t.db.getMeta('schema_version')).toBe('1');
    expect(await migrationMarks(t)).toHaveLength(23);
    const first = await catalogue(db);

    await t.db.init({ dbName: 'fresh' });
    expect(await catalogue(db)).toEqual(first);
    expect(await migrationMarks(t)).toHaveLength(23);
    expect(t.logs.filter((l) => l.startsWith('[DB]'))).toEqual([]);
  });

  it('brings a file of an early form to the current schema', async () => {
    t = await startTestDb();
    const old = await t.raw('early');
    for (const statement of [
      'CREATE TABLE _meta (key TEXT PRIMARY KEY, value TEXT)',
      "INSERT INTO _meta VALUES ('lastSync_events', '2024-01-01T00:00:00.000Z'), ('lastSync_students', 'x'), ('kek_version', '3')",
      `CREATE TABLE sync_log (id TEXT PRIMARY KEY, store_name TEXT NOT NULL, record_id TEXT NOT NULL,
        operation TEXT NOT NULL, payload TEXT, base_version INTEGER DEFAULT 0, status TEXT DEFAULT 'pending',
        retry_count INTEGER DEFAULT 0, last_error TEXT, created_at TEXT NOT NULL)`,
      "INSERT INTO sync_log (id, store_name, record_id, operation, status, created_at) VALUES ('c1', 'students', 's1', 'update', 'syncing', '2024-01-01')",
      firstForm('students'),
      "INSERT INTO students (id, student_id, first_name, last_name, is_dirty) VALUES ('s1', 'ST-1', 'Ama', 'Owusu', 'true')",
      firstForm('classes'),
      'CREATE UNIQUE INDEX idx_classes_school_name ON classes(school_id, name)',
      firstForm('grade_records'),
      'CREATE UNIQUE INDEX idx_gr_unique ON grade_records(student_id, question_id, cass_id, term_id, type)',
      'CREATE TABLE terminal_report_grades (id TEXT PRIMARY KEY)',
      "INSERT INTO _meta VALUES ('lastSync_terminal_report_grades', 'x')",
      'CREATE VIEW staff AS SELECT id FROM students',
    ]) {
      await old.execute(statement);
    }

    const db = await t.db.init({ dbName: 'early' });
    expect(await countObjects(db)).toEqual(CURRENT);
    expect(t.logs.filter((l) => l.startsWith('[DB]'))).toEqual([]);

    // Later columns arrive, old rows read NULL or the column default there.
    expect(await columnsOf(t, 'students')).toEqual(
      expect.arrayContaining([
        'graduated_at',
        'is_external_candidate',
        'external_exam_type_id',
        'has_seen_exam_guide',
      ]),
    );
    expect(
      await db.select('SELECT graduated_at, is_external_candidate, is_dirty FROM students'),
    ).toEqual([{ graduated_at: null, is_external_candidate: 0, is_dirty: 1 }]);
    expect(await columnsOf(t, 'classes')).toContain('status');
    expect(await columnsOf(t, 'sync_log')).toEqual(
      expect.arrayContaining([
        'failure_kind',
        'next_attempt_at',
        'sent_count',
        'synced_at',
        'base_updated_at',
        'server_copy',
      ]),
    );
    // The rebuilt unique index covers the subject; the dropped index and table are gone.
    const index = await db.select<{ sql: string }>(
      "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'grade_records' AND sql LIKE 'CREATE UNIQUE%'",
    );
    expect(index).toHaveLength(1);
    expect(index[0].sql).toContain('subject_id');
    expect(
      await db.select(
        "SELECT name FROM sqlite_master WHERE name IN ('idx_classes_school_name', 'idx_gr_unique', 'terminal_report_grades')",
      ),
    ).toEqual([]);
    // The replaced view has its current definition.
    expect(await db.select('SELECT staff_type FROM staff')).toEqual([]);
    // Cursors are reset, the key version kept, the interrupted change queued again.
    const cursors = await t.db.getMetaPrefix('lastSync_');
    expect(cursors).toEqual({});
    expect(await t.db.getMeta('schema_version')).toBe('1');
    expect(await migrationMarks(t)).toHaveLength(23);
    expect(await db.select("SELECT status FROM sync_log WHERE id = 'c1'")).toEqual([
      { status: 'pending' },
    ]);
  });

  it('rebuilds everything after wipeAll', async () => {
    t = await startTestDb();
    const db = await t.db.init({ dbName: 'wiped' });
    const before = await catalogue(db);
    await db.execute("INSERT INTO subjects (id, name) VALUES ('m', 'Maths')");

    await t.db.wipeAll();
    expect(
      await db.select("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"),
    ).toEqual([]);

    await t.db.init({ dbName: 'wiped' });
    expect(await catalogue(db)).toEqual(before);
    expect(await db.select('SELECT * FROM subjects')).toEqual([]);
    expect(await migrationMarks(t)).toHaveLength(23);
    expect(t.logs).toEqual([]);
  });
});
