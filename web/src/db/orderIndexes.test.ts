import { afterEach, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.stop();
  t = null;
});

async function planOf(t: TestDb, query: string, params: unknown[] = []): Promise<string> {
  const rows = await t.db
    ._getDb()!
    .select<{ detail: string }>(`EXPLAIN QUERY PLAN ${query}`, params as never);
  return rows.map((r) => r.detail).join('\n');
}

describe('indexes of the lists', () => {
  it('adds exactly these to the schema', async () => {
    t = await startTestDb();
    const db = await t.db.init({ dbName: 'fresh' });
    const added = await db.select<{ name: string; tbl_name: string }>(
      `SELECT name, tbl_name FROM sqlite_master WHERE type = 'index'
       AND name NOT LIKE 'idx\\_%' ESCAPE '\\' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'
       ORDER BY name`,
    );
    expect(added.map((i) => `${i.tbl_name}.${i.name}`)).toEqual([
      'attendance.list_attendance_updated',
      'grade_records.list_grade_records_updated',
      'grades.list_grades_updated',
      'notifications.list_notifications_updated',
      'non_teaching_staff.list_nts_school_updated',
      'staff_attendance.list_staff_attendance_updated',
      'students.list_students_school_updated',
      'students.list_students_updated',
      'teachers.list_teachers_school_updated',
      'attendance.lookup_attendance_class_date',
    ]);
  });

  it.each([
    [
      'a page newest first',
      'SELECT * FROM students ORDER BY updated_at DESC LIMIT 50',
      [],
      'list_students_updated',
    ],
    [
      'a page of one school',
      'SELECT * FROM students WHERE (school_id = ?) ORDER BY updated_at DESC LIMIT 50',
      ['sc'],
      'list_students_school_updated',
    ],
    [
      'the staff of one school',
      'SELECT * FROM teachers WHERE (school_id = ?) ORDER BY updated_at DESC LIMIT 500',
      ['sc'],
      'list_teachers_school_updated',
    ],
    [
      "a class's register of a week",
      'SELECT * FROM attendance_with_details WHERE (class_id = ? AND date >= ? AND date < ?) ORDER BY updated_at DESC LIMIT 500',
      ['cs1', '2026-03-02', '2026-03-09'],
      'lookup_attendance_class_date',
    ],
  ])('reads %s through its index', async (_what, query, params, index) => {
    t = await startTestDb();
    await t.db.init({ dbName: 'plans' });
    expect(await planOf(t, query, params)).toContain(index);
  });

  it('reads newest first without sorting the table', async () => {
    t = await startTestDb();
    await t.db.init({ dbName: 'order' });
    const plan = await planOf(t, 'SELECT * FROM grades ORDER BY updated_at DESC LIMIT 50');
    expect(plan).toContain('list_grades_updated');
    expect(plan).not.toContain('TEMP B-TREE');
  });

  it('gives a file written before them the indexes at its next open', async () => {
    t = await startTestDb();
    const raw = await t.raw('older');
    await raw.execute(
      'CREATE TABLE students (id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT UNIQUE NOT NULL, first_name TEXT NOT NULL, last_name TEXT NOT NULL, updated_at TEXT)',
    );
    await raw.execute(
      "INSERT INTO students VALUES ('a', 'sc', 'S-1', 'Ama', 'Owusu', '2026-01-02T00:00:00.000Z'), ('b', 'sc', 'S-2', 'Kofi', 'Addo', '2026-01-03T00:00:00.000Z')",
    );
    await t.db.init({ dbName: 'older' });
    expect(await planOf(t, 'SELECT * FROM students ORDER BY updated_at DESC LIMIT 50')).toContain(
      'list_students_updated',
    );
    expect((await t.db.getPage('students', 1, 0)).items.map((r) => r.id)).toEqual(['b']);
  });
});
