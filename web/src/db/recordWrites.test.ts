import { afterEach, describe, expect, it } from 'vitest';
import { openTestDb, type TestDb } from '../../test/dbHarness';

let t: TestDb | null = null;
afterEach(async () => {
  await t?.close();
  t = null;
});

describe('put', () => {
  it.each([
    [{ firstName: 'A' }, "put(students): object must have an 'id' field"],
    [{ id: 'n1', firstName: 'A' }, '[DB] put(students): missing required fields: lastName'],
    [
      { id: 'n1', firstName: 'A', lastName: 'B', age: '9' },
      '[DB] put(students): field "age" must be a finite number, got "9"',
    ],
  ])('refuses %j', async (record, message) => {
    t = await openTestDb();
    await expect(t.db.put('students', record, false)).rejects.toThrow(message);
    expect(await t.sql('SELECT id FROM students')).toEqual([]);
  });

  it('accepts a partial record of a stored student and merges it for validation', async () => {
    t = await openTestDb();
    await t.db.put('students', { id: 's1', firstName: 'A', lastName: 'B', studentId: 'X1' }, false);
    await t.db.put('students', { id: 's1', firstName: 'C' }, false);
    expect(await t.db.get('students', 's1')).toMatchObject({ firstName: 'C', lastName: 'B' });
  });

  it('fails with an unknown store and with a field that has no column', async () => {
    t = await openTestDb();
    await expect(t.db.put('pupils', { id: '1' }, false)).rejects.toThrow(
      'Unknown store: "pupils". Add it to STORE_MAP.',
    );
    await expect(t.db.put('notifications', { id: '1', noSuchField: 1 }, false)).rejects.toThrow(
      /no_such_field/,
    );
  });

  it('strips server-only fields, stores booleans as 0/1 and reads plain texts back as texts', async () => {
    t = await openTestDb();
    await t.db.put(
      'notifications',
      {
        id: 'e1',
        title: 'true',
        message: '[1]',
        password: 'x',
        __typename: 'Notification',
        isRead: true,
      },
      false,
    );
    const back = await t.db.get('notifications', 'e1');
    expect(back).toMatchObject({ title: 'true', message: '[1]', isRead: 1, isDirty: 0 });
    expect(back).not.toHaveProperty('password');
  });

  it('queues a local change and merges a second edit before it is sent', async () => {
    t = await openTestDb();
    const { db } = t;
    await db.put('notifications', { id: 'e1', title: 'A', schoolId: 'sc' }, false);
    await db.put('notifications', { id: 'e1', title: 'B' }, true);
    await db.put('notifications', { id: 'e1', message: 'D' }, true);
    const changes = await db.getPendingChanges('notifications');
    expect(changes).toHaveLength(1);
    expect(changes[0].payload).toEqual({ id: 'e1', title: 'B', message: 'D' });
    expect(changes[0].baseUpdatedAt).toEqual(expect.any(String));
    await db.markSyncing([changes[0].changeId]);
    await db.put('notifications', { id: 'e1', title: 'E' }, true);
    expect(await db.getSyncQueue('waiting')).toHaveLength(2);
  });
});

describe('bulkPutAtomic', () => {
  it('writes floor(900 / columns) records per statement inside one transaction', async () => {
    t = await openTestDb();
    const fields = {
      schoolId: 'sc',
      title: 'T',
      message: 'M',
      type: 'INFO',
      isRead: false,
      channel: ['app'],
    };
    // Those six fields, id, updated_at and is_dirty: 9 columns, so 100 records per statement.
    const rows = Array.from({ length: 250 }, (_, i) => ({ id: `n${i}`, ...fields }));
    t.statements.length = 0;
    await t.db.bulkPutAtomic('notifications', rows, false);
    const inserts = t.statements.filter((q) => q.startsWith('INSERT INTO notifications'));
    expect(inserts.map((q) => (q.match(/\), \(/g)?.length ?? 0) + 1)).toEqual([100, 100, 50]);
    expect(t.statements[0]).toBe('BEGIN IMMEDIATE');
    expect(t.statements.at(-1)).toBe('COMMIT');
    expect((await t.sql('SELECT COUNT(*) AS n FROM notifications'))[0].n).toBe(250);
    expect(await t.db.get('notifications', 'n7')).toMatchObject({ ...fields, isRead: 0 });
  });

  it('keeps stored values when records differ in shape', async () => {
    t = await openTestDb();
    await t.db.put('notifications', { id: 'a', title: 'A', message: 'keep me' }, false);
    await t.db.put('notifications', { id: 'b', title: 'B', message: 'and me' }, false);
    await t.db.bulkPutAtomic(
      'notifications',
      [
        { id: 'a', title: 'A2', type: 'ALERT' },
        { id: 'b', message: 'new' },
      ],
      false,
    );
    expect(await t.db.get('notifications', 'a')).toMatchObject({
      title: 'A2',
      message: 'keep me',
      type: 'ALERT',
    });
    expect(await t.db.get('notifications', 'b')).toMatchObject({ title: 'B', message: 'new' });
  });

  it('writes nothing when any record fails', async () => {
    t = await openTestDb();
    const rows: Record<string, unknown>[] = Array.from({ length: 400 }, (_, i) => ({
      id: `n${i}`,
      title: `T${i}`,
    }));
    rows.push({ id: 'bad', noSuchColumn: 1 });
    await expect(t.db.bulkPutAtomic('notifications', rows, false)).rejects.toThrow(
      /no_such_column/,
    );
    expect((await t.sql('SELECT COUNT(*) AS n FROM notifications'))[0].n).toBe(0);
    // The transaction was rolled back and the service goes on.
    await t.db.put('notifications', { id: 'ok', title: 'fine' }, false);
    expect(await t.db.get('notifications', 'ok')).toMatchObject({ title: 'fine' });
  });

  it('queues one change per record with a queued write', async () => {
    t = await openTestDb();
    await t.db.bulkPutAtomic(
      'notifications',
      [
        { id: 'a', title: 'A' },
        { id: 'b', title: 'B' },
      ],
      true,
    );
    const changes = await t.db.getPendingChanges('notifications');
    expect(changes.map((c) => c.recordId).sort()).toEqual(['a', 'b']);
  });

  it('makes other statements wait for the transaction', async () => {
    t = await openTestDb();
    const rows = Array.from({ length: 300 }, (_, i) => ({ id: `n${i}`, title: `T${i}` }));
    const writing = t.db.bulkPutAtomic('notifications', rows, false);
    const counted = t.db.getPage('notifications', 1, 0);
    const direct = t.db._getDb()!.select<{ n: number }>('SELECT COUNT(*) AS n FROM notifications');
    const [page, [own]] = await Promise.all([counted, direct, writing]);
    expect(own.n).toBe(300);
    // The count was asked for after the transaction began: it waits for COMMIT instead of
    // running inside the transaction on the shared connection.
    expect(page.total).toBe(300);
  });
});
