// A copy of what the server keeps lands whatever this computer's rows hold: a row holding one of
// its keys gives the key up, so no pull fails on a local index, while a change made here is
// still refused a twin in words.
import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

const subject = (id: string, name: string) => ({ id, name, schoolId: 'sc' });
const held = async (table: string) =>
  t!.sql(`SELECT id, _key_held AS held FROM ${table} ORDER BY id`);

describe('server copies over held keys', () => {
  it.each([
    [
      'one write',
      (db: TestDb['db']) => db.put('subjects', subject('s2', 'latin '), { queue: false }),
    ],
    [
      'a pulled batch',
      (db: TestDb['db']) =>
        db.bulkPutAtomic('subjects', [subject('s2', 'LATIN')], { queue: false }),
    ],
  ])('%s lands beside a change made here that holds the name', async (_what, pull) => {
    t = await openTestDb();
    await t.db.put('subjects', subject('s1', 'Latin'), { queue: true });
    await pull(t.db);
    expect(await held('subjects')).toEqual([
      { id: 's1', held: null },
      { id: 's2', held: 1 },
    ]);
    // The change made here is kept, still waiting to be sent (the server will refuse it).
    expect(await t.db.get('subjects', 's1')).toMatchObject({ name: 'Latin', isDirty: 1 });
    // Naming its name again, it is refused in words: the server's copy holds the name.
    await expect(t.db.put('subjects', subject('s1', 'Latin'), { queue: true })).rejects.toThrow(
      'A subject named Latin already exists.',
    );
  });

  it('lands two names swapped in one pull, each holding its new name', async () => {
    t = await openTestDb();
    await t.db.bulkPutAtomic('subjects', [subject('a', 'Latin'), subject('b', 'Greek')], {
      queue: false,
    });
    await t.db.bulkPutAtomic('subjects', [subject('b', 'Latin'), subject('a', 'Greek')], {
      queue: false,
    });
    expect(await t.sql('SELECT id, name, _key_held AS held FROM subjects ORDER BY id')).toEqual([
      { id: 'a', name: 'Greek', held: 1 },
      { id: 'b', name: 'Latin', held: 1 },
    ]);
  });

  it('lands twins the server kept in one batch: the first holds the key', async () => {
    t = await openTestDb();
    await t.db.bulkPutAtomic('subjects', [subject('a', 'Art'), subject('b', ' art')], {
      queue: false,
    });
    expect(await held('subjects')).toEqual([
      { id: 'a', held: 1 },
      { id: 'b', held: null },
    ]);
    expect(t.logs).toEqual([]);
  });

  it('lands a mark of a key that folds nothing: one student and day', async () => {
    t = await openTestDb();
    const mark = (id: string) => ({
      id,
      studentId: 's1',
      schoolId: 'sc',
      date: '2026-03-02',
      status: 'PRESENT',
    });
    await t.db.put('attendance', mark('a1'), { queue: false });
    await t.db.put('attendance', mark('a2'), { queue: false });
    expect(await held('attendance')).toEqual([
      { id: 'a1', held: null },
      { id: 'a2', held: 1 },
    ]);
    expect(t.logs).toEqual([
      expect.stringMatching(/^\[DB\] attendance: 1 row\(s\) gave .* up to the server's a2/),
    ]);
  });
});
