import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';
import { GET_BY_FIELD_COLUMNS } from './stores';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

const people = [
  { id: 's1', firstName: 'Anna', lastName: 'Olu', studentId: 'A1', classId: 'c1', isActive: true },
  {
    id: 's2',
    firstName: 'Sean',
    lastName: "O'Brien",
    studentId: 'A2',
    classId: 'c1',
    isActive: true,
  },
  { id: 's3', firstName: 'J.Doe', lastName: 'Or', studentId: 'A3', classId: 'c2', isActive: false },
  {
    id: 's4',
    firstName: 'Near',
    lastName: 'Annan',
    studentId: 'A4',
    classId: 'c2',
    isActive: true,
  },
];

async function seeded() {
  t = await openTestDb();
  let minute = 0;
  for (const p of people) {
    await t.db.put(
      'students',
      { ...p, updatedAt: `2026-01-01T00:0${minute++}:00.000Z` },
      { queue: false },
    );
  }
  return t;
}

describe('reads', () => {
  it('returns getMany in the order of the ids, skipping missing ones', async () => {
    const { db } = await seeded();
    expect((await db.getMany('students', ['s2', 's1', 'zz'])).map((r) => r.id)).toEqual([
      's2',
      's1',
    ]);
    expect(await db.getMany('students', [])).toEqual([]);
  });

  it('pages to the end and past it', async () => {
    const { db } = await seeded();
    expect(await db.getPage('students', 3, 3)).toMatchObject({ total: 4, hasMore: false });
    expect((await db.getPage('students', 3, 3)).items.map((r) => r.id)).toEqual(['s1']);
    expect(await db.getPage('students', 3, 4)).toEqual({ items: [], total: 4, hasMore: false });
    const first = await db.getPage('students', 3, 0, null, 'first_name ASC');
    expect(first.items.map((r) => r.firstName)).toEqual(['Anna', 'J.Doe', 'Near']);
    expect(first.hasMore).toBe(true);
  });

  it('filters with a filter object whose fields are checked against the table', async () => {
    const { db } = await seeded();
    const filter = await db.storeFilter('students', { classId: 'c2', isActive: true });
    expect(filter).toEqual({ clause: 'class_id = ? AND is_active = ?', params: ['c2', 1] });
    expect((await db.getPage('students', 20, 0, filter)).items.map((r) => r.id)).toEqual(['s4']);
    await expect(db.storeFilter('students', { 'class_id = 1 OR 1': 1 })).rejects.toThrow(
      'Unknown filter field',
    );
    await expect(db.getPage('students', 20, 0, null, 'no_such ASC')).rejects.toThrow(
      '[DB] Invalid order column "no_such"',
    );
  });

  it('accepts exactly the key columns in getByField', async () => {
    const { db } = await seeded();
    expect((await db.getByField('students', 'class_id', 'c1')).map((r) => r.id)).toEqual([
      's2',
      's1',
    ]);
    expect((await db.getByField('students', 'is_active', false)).map((r) => r.id)).toEqual(['s3']);
    expect(await db.getByField('students', 'class_id', null)).toEqual([]);
    for (const column of GET_BY_FIELD_COLUMNS) {
      // Accepted: the query runs (a column the table lacks fails in SQLite, not in the check).
      const outcome = await db.getByField('students', column, 'x').catch((e: Error) => e);
      expect(String((outcome as Error).message ?? '')).not.toContain('Invalid column');
    }
    await expect(db.getByField('students', 'first_name', 'Anna')).rejects.toThrow(
      '[DB] Invalid column for getByField: "first_name" on table "students"',
    );
  });
});

describe('search', () => {
  it.each([
    ['ann ol', ['s1']],
    ['(ann)', ['s1', 's4']],
    ["O'Brien", ['s2']],
    ['J.Doe', ['s3']],
    ['OR', ['s3']],
    ['NEAR', ['s4']],
    ['AND', []],
  ])('finds %j as words', async (text, ids) => {
    const { db } = await seeded();
    const page = await db.searchPage('students', text);
    expect(page.items.map((r) => r.id).sort()).toEqual(ids);
    expect(page.total).toBe(ids.length);
  });

  it('counts only what the filter keeps', async () => {
    const { db } = await seeded();
    const filter = await db.storeFilter('students', { classId: 'c2' });
    const page = await db.searchPage('students', 'ann', [], 1, 0, null, filter);
    expect(page).toMatchObject({ total: 1, hasMore: false });
    expect(page.items.map((r) => r.id)).toEqual(['s4']);
  });

  it('falls back to LIKE over checked fields, with the filter', async () => {
    const { db } = await seeded();
    await db.put(
      'notifications',
      { id: 'n1', title: '50% off', message: 'x', type: 'A' },
      { queue: false },
    );
    await db.put(
      'notifications',
      { id: 'n2', title: 'half off', message: 'x', type: 'B' },
      { queue: false },
    );
    await t!.sql('DROP TABLE IF EXISTS notifications_fts');
    const filter = await db.storeFilter('notifications', { type: 'B' });
    const page = await db.searchPage('notifications', 'off', ['title'], 20, 0, null, filter);
    expect(page).toMatchObject({ total: 1, hasMore: false });
    await expect(db.searchPage('notifications', 'off', ['title) OR (1'])).rejects.toThrow(
      'Invalid search field',
    );
    expect(await db.searchPage('notifications', 'off')).toEqual({
      items: [],
      total: 0,
      hasMore: false,
    });
  });

  it.each([
    ['ann\u0000ol', ['s1']],
    ['\u0000ann', ['s1', 's4']],
    ['ann\u0007', ['s1', 's4']],
    ['\u001b\u0085olu\u007f', ['s1']],
  ])('searches past control characters in %j', async (text, ids) => {
    const { db } = await seeded();
    const page = await db.searchPage('students', text);
    expect(page.items.map((r) => r.id).sort()).toEqual(ids);
  });

  it('reads text of nothing but control characters as blank, also without a search table', async () => {
    const { db } = await seeded();
    expect((await db.searchPage('students', '\u0000\u0001', [], 2, 0)).total).toBe(4);
    await db.put('notifications', { id: 'n1', title: 'half off', message: 'x' }, { queue: false });
    await t!.sql('DROP TABLE IF EXISTS notifications_fts');
    const found = await db.searchPage('notifications', 'off\u0000', ['title']);
    expect(found.items.map((r) => r.id)).toEqual(['n1']);
  });

  it('treats blank text as a page read', async () => {
    const { db } = await seeded();
    expect((await db.searchPage('students', '  ', [], 2, 0)).items).toHaveLength(2);
  });
});
