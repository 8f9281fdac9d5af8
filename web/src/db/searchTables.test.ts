import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';
import type { SqlHandle } from './connection';
import { REKEY_SEARCH_TABLES } from './schema/searchTables';
import { splitStatements } from './splitter';

let t: TestDb;
let db: SqlHandle;
beforeAll(async () => {
  t = await startTestDb();
  db = await t.db.init({ dbName: 'search' });
});
afterAll(() => t.stop());

const ids = async (table: string, query: string) =>
  (
    await db.select<{ id: string }>(`SELECT id FROM ${table} WHERE ${table} MATCH ? ORDER BY id`, [
      query,
    ])
  ).map((r) => r.id);

describe('search tables', () => {
  it('follow inserts, updates, re-keyed ids and deletes of their source', async () => {
    await db.execute(
      "INSERT INTO students (id, student_id, first_name, last_name, email) VALUES ('local_1', 'ST-9', 'Anna', 'Olu', 'olu@school.test')",
    );
    expect(await ids('students_fts', 'ann* ol*')).toEqual(['local_1']);
    expect(await ids('students_fts', 'st*')).toEqual(['local_1']);

    await db.execute("UPDATE students SET first_name = 'Ada' WHERE id = 'local_1'");
    expect(await ids('students_fts', 'ann*')).toEqual([]);
    expect(await ids('students_fts', 'ada')).toEqual(['local_1']);

    // A record created offline gets its server id; search must lead to the re-keyed row.
    await db.execute("UPDATE students SET id = '65f000000000000000000001' WHERE id = 'local_1'");
    expect(await ids('students_fts', 'ada')).toEqual(['65f000000000000000000001']);

    await db.execute("DELETE FROM students WHERE id = '65f000000000000000000001'");
    expect(await ids('students_fts', 'ada')).toEqual([]);
  });

  it('ignore diacritics', async () => {
    await db.execute("INSERT INTO subjects (id, name) VALUES ('fr', 'Français')");
    expect(await ids('subjects_fts', 'francais')).toEqual(['fr']);
  });

  it('feed the staff search from both staff tables', async () => {
    await db.execute(
      "INSERT INTO teachers (id, first_name, last_name, email) VALUES ('t1', 'Kofi', 'Mensah', 'k@x')",
    );
    await db.execute(
      "INSERT INTO non_teaching_staff (id, first_name, last_name, email, role, role_category) VALUES ('n1', 'Kojo', 'Mensah', 'j@x', 'Driver', 'Transport')",
    );
    expect(await ids('staff_fts', 'mensah')).toEqual(['n1', 't1']);
    expect(await ids('teachers_fts', 'mensah')).toEqual(['t1']);
    await db.execute("DELETE FROM non_teaching_staff WHERE id = 'n1'");
    expect(await ids('staff_fts', 'mensah')).toEqual(['t1']);
  });

  it('search sessions by year as text', async () => {
    await db.execute(
      "INSERT INTO sessions (id, school_id, year, description) VALUES ('se', 'sc', 2026, 'Current')",
    );
    expect(await ids('sessions_fts', '2026')).toEqual(['se']);
  });

  it('name weekly reports after their student, and skip a report whose student is not stored', async () => {
    await db.execute(
      "INSERT INTO students (id, student_id, first_name, last_name) VALUES ('s2', 'ST-2', 'Yaw', 'Boateng')",
    );
    await db.execute(
      "INSERT INTO weekly_reports (id, student_id, term_id, week_start, week_end) VALUES ('w1', 's2', 't', 'a', 'b'), ('w2', 'nobody', 't', 'a', 'b')",
    );
    expect(await ids('weekly_reports_fts', 'boateng')).toEqual(['w1']);
    expect(await db.select("SELECT id FROM weekly_reports_fts WHERE id = 'w2'")).toEqual([]);
    await db.execute("UPDATE students SET last_name = 'Asante' WHERE id = 's2'");
    await db.execute("UPDATE weekly_reports SET status = 'SUBMITTED' WHERE id = 'w1'");
    expect(await ids('weekly_reports_fts', 'asante')).toEqual(['w1']);
  });

  it('keep a question set writable when its sections are not valid JSON', async () => {
    await db.execute(
      "INSERT INTO questions (id, instructions, sections) VALUES ('q', 'Read', '[{oops')",
    );
    expect(await ids('questions_fts', 'read')).toEqual(['q']);
    await db.execute('UPDATE questions SET sections = ? WHERE id = ?', [
      JSON.stringify([{ questions: [{ question: 'Osmosis', options: [], answer: 'water' }] }]),
      'q',
    ]);
    expect(await ids('questions_fts', 'osmos*')).toEqual(['q']);
  });

  it('keep the rows of two feeding tables apart, and find rows made before by key once rekeyed', async () => {
    await db.execute(
      "INSERT INTO teachers (id, first_name, last_name, email) VALUES ('t9', 'Ama', 'Owusu', 'a@x')",
    );
    await db.execute(
      "INSERT INTO non_teaching_staff (id, first_name, last_name, email, role, role_category) VALUES ('n9', 'Ama', 'Boadu', 'b@x', 'Cook', 'Kitchen')",
    );
    await db.execute("UPDATE non_teaching_staff SET last_name = 'Quaye' WHERE id = 'n9'");
    expect(await ids('staff_fts', 'owusu')).toEqual(['t9']);
    expect(await ids('staff_fts', 'quaye')).toEqual(['n9']);
    expect(await ids('staff_fts', 'boadu')).toEqual([]);

    // Rows as a database made them before: numbered in the order they were written.
    await db.execute('DELETE FROM staff_fts');
    for (const source of ['non_teaching_staff', 'teachers'])
      await db.execute(
        `INSERT INTO staff_fts(id, first_name, last_name, email) SELECT id, first_name, last_name, email FROM ${source}`,
      );
    for (const statement of splitStatements(REKEY_SEARCH_TABLES)) await db.execute(statement);
    await db.execute("UPDATE teachers SET last_name = 'Mensa' WHERE id = 't9'");
    await db.execute("DELETE FROM non_teaching_staff WHERE id = 'n9'");
    expect(await ids('staff_fts', 'mensa')).toEqual(['t9']);
    expect(await ids('staff_fts', 'owusu OR quaye')).toEqual([]);
    expect(await ids('staff_fts', 'ama')).toEqual(['t9']);
  });
});
