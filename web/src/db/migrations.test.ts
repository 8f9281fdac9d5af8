import { afterEach, describe, expect, it } from 'vitest';

import { schemaShape, startTestDb, type TestDb } from '../../test/dbService';
import { COMMON_COLUMNS } from './schema/common';
import { tableFormsMark } from './tableFormMigration';
import { createTableSql, TABLE_FORMS } from './tableForms';
import { TEACHER_SCOPED_STORES } from '@tvh/common/stores/teacherScope';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.stop();
  t = null;
});

const mark = (key: string) => `onetime_migration:${key}`;

describe('one-time migrations', () => {
  it('leaves a failed migration unmarked, runs the later ones, and retries it at the next open', async () => {
    t = await startTestDb();
    // A view where the question search table belongs makes its rebuild fail.
    const raw = await t.raw('retry');
    await raw.execute('CREATE VIEW questions_fts AS SELECT 1 AS id');

    await t.db.init({ dbName: 'retry' });
    // Both migrations that write the question search table fail; the others are done.
    const questionSearch = [
      'questions_fts_content_rebuild_v1',
      'question_search_rows_keyed_by_rowid_v1',
    ];
    for (const key of questionSearch) expect(await t.db.getMeta(mark(key))).toBeNull();
    expect(await t.db.getMeta(mark('sessions_school_and_term_order_resync_v1'))).not.toBeNull();
    expect(await t.db.getMeta(mark('search_rows_keyed_by_rowid_v1'))).not.toBeNull();
    expect(t.logs).toEqual(
      questionSearch.map((key) =>
        expect.stringMatching(
          new RegExp(
            `^\\[DB\\] one-time migration "${key}" failed, will retry next launch: .*questions_fts`,
          ),
        ),
      ),
    );

    await raw.execute('DROP VIEW questions_fts');
    await t.db.init({ dbName: 'retry' });
    for (const key of questionSearch)
      expect(await t.db.getMeta(mark(key))).toMatch(/^\d{4}-\d\d-\d\dT/);
    expect(t.logs).toHaveLength(2);
  });

  it('skips a marked migration', async () => {
    t = await startTestDb();
    await t.db.init({ dbName: 'marked' });
    await t.db.setMeta('lastSync_assignments', 'cursor');
    await t.db.init({ dbName: 'marked' });
    expect(await t.db.getMeta('lastSync_assignments')).toBe('cursor');
  });

  it('turns boolean texts into 0 and 1 in integer columns only', async () => {
    t = await startTestDb();
    const raw = await t.raw('booleans');
    await raw.execute(
      'CREATE TABLE teachers (id TEXT PRIMARY KEY, first_name TEXT NOT NULL, last_name TEXT NOT NULL, email TEXT UNIQUE NOT NULL, class_teacher INTEGER DEFAULT 0, department TEXT, is_active INTEGER)',
    );
    await raw.execute(
      `INSERT INTO teachers (id, first_name, last_name, email, class_teacher, department, is_active) VALUES
       ('a', 'A', 'B', 'a@x', 'true', 'true', 'false'), ('b', 'C', 'D', 'b@x', 'maybe', 'false', 1)`,
    );
    await t.db.init({ dbName: 'booleans' });
    expect(
      await raw.select('SELECT id, class_teacher, department, is_active FROM teachers ORDER BY id'),
    ).toEqual([
      { id: 'a', class_teacher: 1, department: 'true', is_active: 0 },
      { id: 'b', class_teacher: 'maybe', department: 'false', is_active: 1 },
    ]);
    expect(t.logs.filter((l) => l.includes('boolean backfill'))).toEqual([]);
  });

  it('clears sensitive plain columns of rows that carry an envelope', async () => {
    t = await startTestDb();
    const raw = await t.raw('redact');
    await raw.execute(
      'CREATE TABLE payments (id TEXT PRIMARY KEY, student_id TEXT NOT NULL, amount REAL NOT NULL, fee_breakdown TEXT, dek_iv TEXT, dek_cipher TEXT)',
    );
    await raw.execute(
      `INSERT INTO payments VALUES ('sealed', 's', 1, '[1]', 'iv', 'key'), ('half', 's', 1, '[2]', 'iv', NULL),
       ('plain', 's', 1, '[3]', NULL, NULL)`,
    );
    await t.db.init({ dbName: 'redact' });
    expect(await raw.select('SELECT id, fee_breakdown FROM payments ORDER BY id')).toEqual([
      { id: 'half', fee_breakdown: '[2]' },
      { id: 'plain', fee_breakdown: '[3]' },
      { id: 'sealed', fee_breakdown: null },
    ]);
  });

  it('removes clear absence reasons from a database written before they were sealed', async () => {
    t = await startTestDb();
    const dbName = 'tarven-admin-7';
    await t.db.init({ dbName });
    const raw = await t.raw(dbName);
    await raw.execute(
      `INSERT INTO attendance (id, student_id, date, status, reason, dek_iv, dek_cipher, is_dirty) VALUES
       ('sealed', 's1', '2026-03-02', 'ABSENT', 'sickle cell crisis', 'iv', 'key', 0),
       ('clean', 's2', '2026-03-02', 'ABSENT', 'asthma attack', NULL, NULL, 0),
       ('unsent', 's3', '2026-03-02', 'ABSENT', 'fever', NULL, NULL, 1),
       ('none', 's4', '2026-03-02', 'PRESENT', NULL, NULL, NULL, 0)`,
    );
    await t.db.setMeta('lastSync_attendance', 'cursor');
    await t.db.setMeta('lastSync_subjects', 'kept');
    await t.db.setMeta(mark('attendance_reason_sealing_v1'), null);

    await t.db.init({ dbName });
    expect(await raw.select('SELECT id, reason FROM attendance ORDER BY id')).toEqual([
      { id: 'clean', reason: null },
      { id: 'none', reason: null },
      { id: 'sealed', reason: null },
      { id: 'unsent', reason: 'fever' },
    ]);
    // The clean rows come back, sealed, with the next full download of the store.
    expect(await t.db.getMeta('lastSync_attendance')).toBeNull();
    expect(await t.db.getMeta('lastSync_subjects')).toBe('kept');
    expect(await t.db.getMeta(mark('attendance_reason_sealing_v1'))).not.toBeNull();
  });

  it('lets a trip have no driver in a file whose trips table required one, keeping every trip', async () => {
    t = await startTestDb();
    const dbName = 'tarven-admin-8';
    await t.db.init({ dbName });
    const raw = await t.raw(dbName);
    // The trips table as earlier releases made it, holding a trip not yet sent.
    await raw.execute('DROP TABLE trip_sessions');
    await raw.execute(`CREATE TABLE trip_sessions (
      id TEXT PRIMARY KEY, school_id TEXT, vehicle_id TEXT NOT NULL, driver_id TEXT NOT NULL,
      route TEXT, purpose TEXT, start_time TEXT NOT NULL, end_time TEXT, start_odometer REAL,
      end_odometer REAL, fuel_used REAL, passenger_count REAL,
      status TEXT NOT NULL DEFAULT 'IN_PROGRESS', issues_reported TEXT, notes TEXT, ${COMMON_COLUMNS})`);
    await raw.execute(
      `INSERT INTO trip_sessions (id, vehicle_id, driver_id, route, start_time, status, is_dirty)
       VALUES ('kept', 'v1', 'd1', 'Town loop', '2026-03-02T07:00:00.000Z', 'COMPLETED', 1)`,
    );
    const unowned = {
      id: 'unowned',
      vehicle: 'v1',
      driver: null,
      route: 'Market run',
      startTime: '2026-03-03T07:00:00.000Z',
      status: 'IN_PROGRESS',
    };
    await expect(t.db.put('trip_sessions', unowned, { queue: false })).rejects.toThrow(/NOT NULL/);
    await t.db.setMeta(mark('trip_sessions_driver_optional_v1'), null);

    await t.db.init({ dbName });
    expect(await t.db.getMeta(mark('trip_sessions_driver_optional_v1'))).not.toBeNull();
    expect(
      await raw.select('SELECT id, driver_id, route, is_dirty FROM trip_sessions ORDER BY id'),
    ).toEqual([{ id: 'kept', driver_id: 'd1', route: 'Town loop', is_dirty: 1 }]);
    await t.db.put('trip_sessions', unowned, { queue: false });
    expect(await t.db.get('trip_sessions', 'unowned')).toMatchObject({ route: 'Market run' });
    expect(
      await raw.select(
        "SELECT id, driver, vehicle_id FROM trip_sessions_with_details WHERE id = 'unowned'",
      ),
    ).toEqual([{ id: 'unowned', driver: null, vehicle_id: 'v1' }]);
    // The rebuilt file is in the form a new file is made in, indexes included.
    const fresh = await t.raw('tarven-admin-9');
    await t.db.init({ dbName: 'tarven-admin-9' });
    expect(await schemaShape(raw)).toEqual(await schemaShape(fresh));
    expect(t.logs).toEqual([]);
  });

  it('brings tables made before their keys compared as the shapes say to those forms, every row kept', async () => {
    t = await startTestDb();
    const dbName = 'tarven-admin-keys';
    await t.db.init({ dbName });
    const raw = await t.raw(dbName);
    // The subjects table of an earlier release: an index comparing names as written, holding a
    // twin a pull brought before the server settled it, and a change not yet sent.
    await raw.execute('DROP TABLE subjects');
    await raw.execute(`CREATE TABLE subjects (
      id TEXT PRIMARY KEY, school_id TEXT, name TEXT NOT NULL, category TEXT DEFAULT 'ALL',
      type TEXT NOT NULL DEFAULT 'GENERAL', subject_assignment_ids TEXT, ${COMMON_COLUMNS})`);
    await raw.execute('CREATE UNIQUE INDEX idx_subjects_school_name ON subjects(school_id, name)');
    await raw.execute('CREATE INDEX idx_subjects_school ON subjects(school_id)');
    await raw.execute(
      `INSERT INTO subjects (id, school_id, name, is_dirty) VALUES
       ('m1', 'sc', 'Mathematics', 0), ('m2', 'sc', 'mathematics ', 0), ('e1', 'sc', 'English', 1)`,
    );
    // Its students table kept the admission number UNIQUE in the column itself.
    const students = createTableSql(TABLE_FORMS.get('students')!)
      .replace(', "_key_student_id" TEXT', '')
      .replace('"student_id" TEXT NOT NULL', '"student_id" TEXT UNIQUE NOT NULL')
      .replace('IF NOT EXISTS ', '');
    await raw.execute('DROP TABLE students');
    await raw.execute(students);
    await raw.execute(
      `INSERT INTO students (id, student_id, first_name, last_name, is_dirty) VALUES
       ('s1', 'BCS/2026/001', 'Ama', 'Owusu', 1), ('s2', 'BCS/2026/002', 'Kofi', 'Mensah', 0)`,
    );
    const rowids = await raw.select('SELECT id, rowid FROM students ORDER BY id');
    // An earlier release's script and migrations.
    await t.db.setMeta('schema_hash', 'an earlier script');
    const forms = mark(`table_forms_${tableFormsMark()}`);
    expect(await t.db.getMeta(forms)).not.toBeNull();
    await t.db.setMeta(forms, null);

    await t.db.init({ dbName });
    expect(await t.db.getMeta(forms)).not.toBeNull();
    expect(
      await raw.select('SELECT id, name, _key_name, is_dirty FROM subjects ORDER BY id'),
    ).toEqual([
      { id: 'e1', name: 'English', _key_name: 'english', is_dirty: 1 },
      { id: 'm1', name: 'Mathematics', _key_name: 'mathematics', is_dirty: 0 },
      // The twin is kept, unchecked, until the server's copy settles it.
      { id: 'm2', name: 'mathematics ', _key_name: null, is_dirty: 0 },
    ]);
    expect(t.logs).toEqual([
      expect.stringMatching(/^\[DB\] subjects: a second record holds \["mathematics"\]/),
    ]);
    expect(
      await raw.select(
        `SELECT name FROM pragma_index_list('students') WHERE origin = 'u'
         UNION ALL SELECT name FROM sqlite_master WHERE name = 'idx_subjects_school_name'`,
      ),
    ).toEqual([]);
    // The rebuilt students table kept every row under its rowid, which its search rows follow.
    expect(await raw.select('SELECT id, rowid FROM students ORDER BY id')).toEqual(rowids);
    expect(await t.db.get('students', 's1')).toMatchObject({ studentId: 'BCS/2026/001' });
    expect(await raw.select('SELECT is_dirty FROM students WHERE id = ?', ['s1'])).toEqual([
      { is_dirty: 1 },
    ]);

    // The table itself now compares as the key does, whoever writes.
    await expect(
      t.db.put('subjects', { id: 'm3', name: 'MATHEMATICS\u200b' }, { queue: false }),
    ).rejects.toThrow(/UNIQUE constraint failed: subjects\._key_name/);
    await expect(
      t.db.put(
        'students',
        { id: 's3', studentId: ' bcs/2026/002', firstName: 'Yaw', lastName: 'Boateng' },
        { queue: false },
      ),
    ).rejects.toThrow(/UNIQUE constraint failed: students\._key_student_id/);
    await t.db.put(
      'students',
      { id: 's3', studentId: 'BCS/2026/003', firstName: 'Yaw', lastName: 'Boateng' },
      { queue: false },
    );
    // A new file is made in the form the old one was brought to.
    const fresh = await t.raw('tarven-admin-keys-new');
    await t.db.init({ dbName: 'tarven-admin-keys-new' });
    expect(await schemaShape(raw)).toEqual(await schemaShape(fresh));
  });

  it('keeps a table as it was, every row, when its rows cannot take the form its shape describes', async () => {
    t = await startTestDb();
    const dbName = 'tarven-admin-unfit';
    await t.db.init({ dbName });
    const raw = await t.raw(dbName);
    // A subject without a name, from a table that let the name be empty.
    await raw.execute('DROP TABLE subjects');
    await raw.execute(
      `CREATE TABLE subjects (id TEXT PRIMARY KEY, school_id TEXT, name TEXT, ${COMMON_COLUMNS})`,
    );
    await raw.execute(
      "INSERT INTO subjects (id, name, is_dirty) VALUES ('m1', 'Mathematics', 1), ('x1', NULL, 0)",
    );
    await t.db.setMeta('schema_hash', 'an earlier script');
    const forms = mark(`table_forms_${tableFormsMark()}`);
    await t.db.setMeta(forms, null);

    await t.db.init({ dbName });
    expect(await t.db.getMeta(forms)).toBeNull();
    expect(t.logs).toEqual([
      expect.stringMatching(
        /^\[DB\] one-time migration "table_forms_\w+" failed, will retry next launch: .*NOT NULL constraint failed: subjects\.name/,
      ),
    ]);
    expect(await raw.select('SELECT id, name, is_dirty FROM subjects ORDER BY id')).toEqual([
      { id: 'm1', name: 'Mathematics', is_dirty: 1 },
      { id: 'x1', name: null, is_dirty: 0 },
    ]);
    expect(
      await raw.select(
        `SELECT "notnull" AS required FROM pragma_table_info('subjects') WHERE name = 'name'`,
      ),
    ).toEqual([{ required: 0 }]);
  });

  it.each([
    ['tarven-admin-1', [] as string[], ['p']],
    ['tarven-teacher-1', ['d', 'p'], []],
  ])(
    'in %s removes draft question sets only for administrators',
    async (dbName, kept, stillThere) => {
      t = await startTestDb();
      const raw = await t.raw(dbName);
      await raw.execute('CREATE TABLE questions (id TEXT PRIMARY KEY, status TEXT)');
      await raw.execute("INSERT INTO questions VALUES ('d', 'DRAFT'), ('p', 'PENDING')");
      await t.db.init({ dbName });
      const ids = (await raw.select<{ id: string }>('SELECT id FROM questions ORDER BY id')).map(
        (r) => r.id,
      );
      expect(ids).toEqual(kept.length ? kept : stillThere);
    },
  );

  it.each([
    ['tarven-teacher-9', { lastSync_subjects: 'keep' }],
    ['tarven-admin-9', { lastSync_subjects: 'keep', lastSync_daily_reports: 'keep' }],
  ])(
    'in %s resets the cursors of teacher-scoped stores only for teachers',
    async (dbName, left) => {
      t = await startTestDb();
      const raw = await t.raw(dbName);
      await raw.execute('CREATE TABLE _meta (key TEXT PRIMARY KEY, value TEXT)');
      await raw.execute(
        "INSERT INTO _meta VALUES ('lastSync_subjects', 'keep'), ('lastSync_daily_reports', 'keep'), (?, 'done')",
        [mark('all_stores_resync_v1')],
      );
      await t.db.init({ dbName });
      expect(await t.db.getMetaPrefix('lastSync_')).toEqual(
        Object.fromEntries(Object.entries(left).map(([k, v]) => [k.slice('lastSync_'.length), v])),
      );
      expect(TEACHER_SCOPED_STORES).toContain('daily_reports');
    },
  );

  it('deletes every pull cursor once, matching the prefix literally', async () => {
    t = await startTestDb();
    await t.db.init({ dbName: 'cursors' });
    await t.db.setMeta(mark('all_stores_resync_v1'), null);
    await t.db.setMeta('lastSync_subjects', 'c');
    await t.db.setMeta('lastSyncXsubjects', 'kept');
    await t.db.init({ dbName: 'cursors' });
    expect(await t.db.getMeta('lastSync_subjects')).toBeNull();
    expect(await t.db.getMeta('lastSyncXsubjects')).toBe('kept');
    await t.db.setMeta('lastSync_subjects', 'again');
    await t.db.init({ dbName: 'cursors' });
    expect(await t.db.getMeta('lastSync_subjects')).toBe('again');
  });

  it('indexes the texts inside question sections when rebuilding the question search', async () => {
    t = await startTestDb();
    const raw = await t.raw('qsearch');
    await raw.execute(
      'CREATE TABLE questions (id TEXT PRIMARY KEY, instructions TEXT, sections TEXT, status TEXT)',
    );
    const sections = [
      {
        questions: [
          {
            question: 'Photosynthesis happens where',
            options: ['chloroplast', 'nucleus'],
            answer: 'chloroplast',
            topic: 'botany',
          },
          { question: 'Name a mammal' },
        ],
      },
      'not a section',
    ];
    await raw.execute('INSERT INTO questions VALUES (?, ?, ?, ?)', [
      'q1',
      'Answer all',
      JSON.stringify(sections),
      'PENDING',
    ]);
    await raw.execute("INSERT INTO questions VALUES ('q2', 'Broken', 'not json', 'PENDING')");
    await t.db.init({ dbName: 'qsearch' });
    expect(
      await raw.select('SELECT id, instructions, content FROM questions_fts ORDER BY id'),
    ).toEqual([
      {
        id: 'q1',
        instructions: 'Answer all',
        content:
          'Photosynthesis happens where chloroplast nucleus chloroplast botany Name a mammal   ',
      },
      { id: 'q2', instructions: 'Broken', content: null },
    ]);
    expect(
      await raw.select("SELECT id FROM questions_fts WHERE questions_fts MATCH 'botan*'"),
    ).toEqual([{ id: 'q1' }]);
  });
});
