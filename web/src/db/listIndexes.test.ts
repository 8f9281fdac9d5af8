import { afterEach, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';
import { listIndexesOf } from './listIndexes';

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

describe('list indexes', () => {
  it.each([
    [
      'students',
      ['id', 'school_id', 'updated_at'],
      ['idx_students_updated_at', 'idx_students_school_updated_at'],
    ],
    ['events', ['id', 'updated_at'], ['idx_events_updated_at']],
    ['_meta', ['key', 'value', 'updated_at'], []],
    ['students_fts_data', ['id', 'block', 'updated_at'], []],
    ['grades', ['id', 'school_id'], []],
  ])('gives %s the indexes its columns allow', (table, columns, names) => {
    expect(listIndexesOf(table, columns).map(([name]) => name)).toEqual(names);
  });

  it('adds them to a database written before, whose lists then read newest first without sorting', async () => {
    t = await startTestDb();
    const raw = await t.raw('older');
    await raw.execute(
      'CREATE TABLE students (id TEXT PRIMARY KEY, school_id TEXT, student_id TEXT UNIQUE NOT NULL, first_name TEXT NOT NULL, last_name TEXT NOT NULL, updated_at TEXT)',
    );
    await raw.execute(
      "INSERT INTO students VALUES ('a', 'sc', 'S-1', 'Ama', 'Owusu', '2026-01-02T00:00:00.000Z'), ('b', 'sc', 'S-2', 'Kofi', 'Addo', '2026-01-03T00:00:00.000Z')",
    );
    await t.db.init({ dbName: 'older' });

    const page = await planOf(t, 'SELECT * FROM students ORDER BY updated_at DESC LIMIT 50');
    expect(page).toContain('idx_students_updated_at');
    expect(page).not.toContain('TEMP B-TREE');
    const school = await planOf(
      t,
      'SELECT * FROM students WHERE (school_id = ?) ORDER BY updated_at DESC LIMIT 50',
      ['sc'],
    );
    expect(school).toContain('idx_students_school_updated_at');
    expect(school).not.toContain('TEMP B-TREE');
    expect((await t.db.getPage('students', 1, 0)).items.map((r) => r.id)).toEqual(['b']);
  });
});
