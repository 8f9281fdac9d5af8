import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startTestDb, type TestDb } from '../../test/dbService';
import { seedSchool } from '../../test/schoolRows';
import type { SqlHandle } from './connection';
import { VIEW_NAMES } from './schema/views';

let t: TestDb;
let empty: SqlHandle;
let seeded: SqlHandle;
beforeAll(async () => {
  t = await startTestDb();
  empty = await t.db.init({ dbName: 'views-empty' });
  seeded = await t.db.init({ dbName: 'views-seeded' });
  await seedSchool(seeded, {
    students: 30,
    staff: 8,
    sections: 4,
    attendanceDays: 12,
    subjects: 3,
  });
});
afterAll(() => t.stop());

/** Values a view builds (objects and arrays) must be JSON a reader can parse. */
function unparsable(rows: Record<string, unknown>[]): string[] {
  const bad: string[] = [];
  for (const row of rows) {
    for (const [column, value] of Object.entries(row)) {
      if (typeof value !== 'string' || !/^[[{]/.test(value)) continue;
      try {
        JSON.parse(value);
      } catch {
        bad.push(column);
      }
    }
  }
  return bad;
}

describe('read views', () => {
  it('number 58', () => {
    expect(VIEW_NAMES).toHaveLength(58);
  });

  it.each(VIEW_NAMES)('%s selects on an empty and on a seeded database', async (view) => {
    expect(await empty.select(`SELECT * FROM ${view}`)).toEqual([]);
    const rows = await seeded.select(`SELECT * FROM ${view}`);
    expect(rows.length, view).toBeGreaterThan(0);
    expect(unparsable(rows)).toEqual([]);
  });
});
