// The queued payload of every store whose records hold a `studentId`, as it goes to the server:
// a reference to a student everywhere, except on the students themselves, where it is the
// admission number.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { STORE_MAP } from './stores';
import { serverForm } from './queueRules';

const camel = (column: string) => column.replace(/_([a-z])/g, (_, c: string) => c.toUpperCase());

interface Required {
  field: string;
  value: unknown;
}

let t: TestDb;
beforeAll(async () => {
  t = await openTestDb({ dbName: 'wire-form' });
});
afterAll(async () => {
  await t.close();
});

/** Every store kept in a table of its own name that has a `student_id` column. */
async function storesWithStudentId(): Promise<Array<{ store: string; required: Required[] }>> {
  const out: Array<{ store: string; required: Required[] }> = [];
  for (const [store, [object]] of Object.entries(STORE_MAP)) {
    if (object !== store) continue;
    const [kind] = await t.sql('SELECT type FROM sqlite_master WHERE name = ?', [object]);
    if (kind?.type !== 'table') continue;
    const columns = await t.sql(`PRAGMA table_info(${object})`);
    if (!columns.some((c) => c.name === 'student_id')) continue;
    const required = columns
      .filter((c) => c.notnull && c.name !== 'id' && c.name !== 'student_id')
      .map((c) => ({
        field: camel(String(c.name)),
        value: /INT|REAL|NUM/i.test(String(c.type)) ? 1 : c.name === 'date' ? '2026-01-05' : 'x',
      }));
    out.push({ store, required });
  }
  return out;
}

describe('wire form of studentId', () => {
  it('finds the stores to check', async () => {
    const stores = (await storesWithStudentId()).map((s) => s.store);
    expect(stores).toContain('students');
    expect(stores).toContain('attendance');
    expect(stores.length).toBeGreaterThan(5);
  });

  it('keeps the admission number on students and renames the reference everywhere else', async () => {
    const checked: Array<[string, Record<string, unknown>]> = [];
    for (const { store, required } of await storesWithStudentId()) {
      const record: Record<string, unknown> = { id: `${store}_1`, studentId: 'ADM-0042' };
      for (const { field, value } of required) record[field] = value;
      await t.db.put(store, record as never, { queue: true });
      const [change] = await t.db.getPendingChanges(store);
      checked.push([store, change.payload as Record<string, unknown>]);
    }
    for (const [store, payload] of checked) {
      if (store === 'students') {
        expect(payload, store).toMatchObject({ studentId: 'ADM-0042' });
        expect(payload, store).not.toHaveProperty('student');
      } else {
        expect(payload, store).toMatchObject({ student: 'ADM-0042' });
        expect(payload, store).not.toHaveProperty('studentId');
      }
    }
  });

  it.each([
    ['students', { studentId: 'A/1', classId: 'c' }, { studentId: 'A/1', class: 'c' }],
    ['payments', { studentId: 's', amount: 3 }, { student: 's', amount: 3 }],
    ['grades', { studentId: 's', student: 'kept' }, { student: 'kept' }],
  ])('serverForm(%s)', (store, record, wire) => {
    expect(serverForm(store, record)).toEqual(wire);
  });
});
