import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';
import { VIEW_DEFINITIONS, VIEW_NAMES } from './schema/views';

let t: TestDb;
beforeAll(async () => {
  t = await startTestDb();
  await t.db.init({ dbName: 'meta' });
});
afterAll(() => t.stop());

describe('meta operations', () => {
  it('reads, writes as text and deletes keys', async () => {
    expect(await t.db.getMeta('missing')).toBeNull();
    await t.db.setMeta('n', 42);
    expect(await t.db.getMeta('n')).toBe('42');
    await t.db.setMeta('o', { a: 1 });
    expect(await t.db.getMeta('o')).toBe('{"a":1}');
    await t.db.setMeta('n', null);
    await t.db.setMeta('o');
    expect(await t.db.getMeta('n')).toBeNull();
    expect(await t.db.getMeta('o')).toBeNull();
  });

  it('maps keys with a prefix to their rest, taking the prefix literally', async () => {
    await t.db.setMeta('lastSync_students', 'a');
    await t.db.setMeta('lastSync_grade_records', 'b');
    await t.db.setMeta('lastSyncedAt', 'not a cursor');
    await t.db.setMeta('lastsync_teachers', 'other case');
    expect(await t.db.getMetaPrefix('lastSync_')).toEqual({ students: 'a', grade_records: 'b' });

    await t.db.resetSyncCursors(['students', 'never_synced']);
    expect(await t.db.getMetaPrefix('lastSync_')).toEqual({ grade_records: 'b' });
    await t.db.resetSyncCursors([]);
    expect(await t.db.getMetaPrefix('lastSync_')).toEqual({ grade_records: 'b' });
  });
});

describe('store catalogue', () => {
  it('counts rows not marked deleted, every row of a view without the mark, and null when the object is missing', async () => {
    const db = t.db._getDb()!;
    await db.execute(
      `INSERT INTO subjects (id, name, _deleted) VALUES ('a', 'A', 0), ('b', 'B', NULL), ('c', 'C', 1)`,
    );
    expect(await t.db.countLocal('subjects')).toBe(2);
    expect(await t.db.countLocal('subjects_with_assignments')).toBe(3);
    await db.execute('DROP VIEW subjects_with_teachers');
    expect(await t.db.countLocal('subjects_with_teachers')).toBeNull();
    await db.execute(
      `CREATE VIEW subjects_with_teachers AS ${VIEW_DEFINITIONS.subjects_with_teachers}`,
    );
    await expect(t.db.countLocal('no_such_store')).rejects.toThrow('Unknown store');
    await expect(t.db.countLocal('subjects; DROP TABLE subjects')).rejects.toThrow('Unknown store');
  });

  it('finds the base tables of a view through nested views', async () => {
    expect(await t.db.baseTablesOf('subjects')).toEqual(new Set(['subjects']));
    const risk = await t.db.baseTablesOf('student_risk_summary');
    for (const table of [
      'students',
      'classes',
      'class_sections',
      'risk_weights',
      'student_engagement',
      'disciplinary_records',
      'attendance',
      'grade_records',
      'questions',
      'exams',
      'schools',
      'sessions',
      'terms',
    ]) {
      expect(risk).toContain(table);
    }
    expect(risk).not.toContain('student_risk_scores');
    expect(risk).not.toContain('student_academic_stats');
    expect(await t.db.baseTablesOf('wards_with_details')).toEqual(
      new Set(['wards', 'rooms', 'room_allocations', 'teachers', 'non_teaching_staff']),
    );
    expect(await t.db.baseTablesOf('not_an_object')).toEqual(new Set());
  });

  it('gives only real tables for every view', async () => {
    const db = t.db._getDb()!;
    const tables = new Set(
      (
        await db.select<{ name: string }>("SELECT name FROM sqlite_master WHERE type = 'table'")
      ).map((r) => r.name),
    );
    for (const view of VIEW_NAMES) {
      const base = await t.db.baseTablesOf(view);
      expect(base.size, view).toBeGreaterThan(0);
      for (const table of base) expect(tables.has(table), `${view} → ${table}`).toBe(true);
    }
  });

  it('answers a store name with its table or view, and an unknown name with itself', () => {
    expect(t.db.tableNameOf('attendance_with_details')).toBe('attendance_with_details');
    expect(t.db.tableNameOf('school')).toBe('schools');
    expect(t.db.tableNameOf('pupils')).toBe('pupils');
    expect(t.db.TEACHER_SCOPED_STORES).toHaveLength(10);
  });
});
