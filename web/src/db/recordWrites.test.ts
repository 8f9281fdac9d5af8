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
    [
      { id: 'n1', firstName: 'A' },
      '[DB] put(students): missing required fields: lastName, studentId',
    ],
    [
      { id: 'n1', firstName: 'A', lastName: 'B', studentId: 'S1', age: '9' },
      '[DB] put(students): field "age" must be a finite number, got "9"',
    ],
  ])('refuses %j', async (record, message) => {
    t = await openTestDb();
    await expect(t.db.put('students', record, { queue: false })).rejects.toThrow(message);
    expect(await t.sql('SELECT id FROM students')).toEqual([]);
  });

  it.each([
    ['an object', { id: { a: 1 } }],
    ['a reference object', { id: { _id: 'abc' } }],
    ['a list', { id: ['n1'] }],
    ['null', { id: null }],
    ['an infinite number', { id: Infinity }],
    ['true', { id: true }],
  ])('refuses an id that is %s and writes or queues nothing', async (_what, bad) => {
    t = await openTestDb();
    const message = "put(notifications): object must have an 'id' field";
    for (const queued of [false, true]) {
      await expect(
        t.db.put('notifications', { ...bad, title: 'T' }, { queue: queued }),
      ).rejects.toThrow(message);
      await expect(
        t.db.bulkPutAtomic(
          'notifications',
          [
            { id: 'ok', title: 'T' },
            { ...bad, title: 'T' },
          ],
          { queue: queued },
        ),
      ).rejects.toThrow(message);
    }
    expect(await t.sql('SELECT id FROM notifications')).toEqual([]);
    expect(await t.sql('SELECT id FROM sync_log')).toEqual([]);
  });

  it('accepts text and number ids', async () => {
    t = await openTestDb();
    await t.db.put('notifications', { id: 'n1', title: 'A' }, { queue: false });
    await t.db.put('notifications', { id: 7, title: 'B' }, { queue: true });
    expect(await t.db.get('notifications', '7')).toMatchObject({ title: 'B' });
    expect(await t.db.get('notifications', 'n1')).toMatchObject({ title: 'A' });
  });

  it('accepts a partial record of a stored student and merges it for validation', async () => {
    t = await openTestDb();
    await t.db.put(
      'students',
      { id: 's1', firstName: 'A', lastName: 'B', studentId: 'X1' },
      { queue: false },
    );
    await t.db.put('students', { id: 's1', firstName: 'C' }, { queue: false });
    expect(await t.db.get('students', 's1')).toMatchObject({ firstName: 'C', lastName: 'B' });
  });

  it('fails with an unknown store and with a field that has no column', async () => {
    t = await openTestDb();
    await expect(t.db.put('pupils', { id: '1' }, { queue: false })).rejects.toThrow(
      'Unknown store: "pupils". Add it to STORE_MAP.',
    );
    await expect(
      t.db.put('notifications', { id: '1', noSuchField: 1 }, { queue: false }),
    ).rejects.toThrow(/no_such_field/);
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
      { queue: false },
    );
    const back = await t.db.get('notifications', 'e1');
    expect(back).toMatchObject({ title: 'true', message: '[1]', isRead: 1, isDirty: 0 });
    expect(back).not.toHaveProperty('password');
  });

  it('queues a local change and merges a second edit before it is sent', async () => {
    t = await openTestDb();
    const { db } = t;
    await db.put('notifications', { id: 'e1', title: 'A', schoolId: 'sc' }, { queue: false });
    await db.put('notifications', { id: 'e1', title: 'B' }, { queue: true });
    await db.put('notifications', { id: 'e1', message: 'D' }, { queue: true });
    const changes = await db.getPendingChanges('notifications');
    expect(changes).toHaveLength(1);
    expect(changes[0].payload).toEqual({ id: 'e1', title: 'B', message: 'D' });
    expect(changes[0].baseUpdatedAt).toEqual(expect.any(String));
    await db.markSyncing([changes[0].changeId]);
    await db.put('notifications', { id: 'e1', title: 'E' }, { queue: true });
    expect(await db.getSyncQueue('waiting')).toHaveLength(2);
  });

  it('sends a later change against the server time a clean copy without its own time kept', async () => {
    t = await openTestDb();
    const { db } = t;
    const serverTime = '2026-03-01T08:00:00.000Z';
    await db.put(
      'schools',
      { id: 's1', name: 'Hill', email: 'a@b.c', updatedAt: serverTime },
      { queue: false },
    );
    // A screen keeps its state on disk: the record carries no update time of its own.
    await db.put('schools', { id: 's1', name: 'Hill' }, { queue: false });
    expect(await t.sql('SELECT updated_at, is_dirty FROM schools')).toEqual([
      { updated_at: serverTime, is_dirty: 0 },
    ]);
    await db.put('schools', { id: 's1', name: 'Hill School' }, { queue: true });
    const [change] = await db.getPendingChanges('schools');
    expect(change.baseUpdatedAt).toBe(serverTime);
    // The same copy after the change does not hide it.
    await db.put('schools', { id: 's1', name: 'Hill School' }, { queue: false });
    expect(await t.sql('SELECT is_dirty FROM schools')).toEqual([{ is_dirty: 1 }]);
    // A server copy still lands clean under its own time; a new record without one gets now.
    await db.put(
      'schools',
      { id: 's1', name: 'Hill', updatedAt: '2026-03-02T08:00:00.000Z' },
      { queue: false },
    );
    await db.put('schools', { id: 's2', name: 'Dale', email: 'd@b.c' }, { queue: false });
    expect(await t.sql('SELECT id, updated_at, is_dirty FROM schools ORDER BY id')).toEqual([
      { id: 's1', updated_at: '2026-03-02T08:00:00.000Z', is_dirty: 0 },
      { id: 's2', updated_at: expect.stringMatching(/^\d{4}-/), is_dirty: 0 },
    ]);
  });

  it('sends a change of a server copy whose time is not known without a base', async () => {
    t = await openTestDb();
    const { db } = t;
    await db.put(
      'schools',
      { id: 's1', name: 'Hill', email: 'a@b.c', updatedAt: null },
      { queue: false },
    );
    await db.put('schools', { id: 's1', name: 'Hill' }, { queue: false });
    expect(await t.sql('SELECT updated_at, is_dirty FROM schools')).toEqual([
      { updated_at: null, is_dirty: 0 },
    ]);
    await db.put('schools', { id: 's1', name: 'Hill School' }, { queue: true });
    const [change] = await db.getPendingChanges('schools');
    expect(change.baseUpdatedAt ?? null).toBeNull();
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
    await t.db.bulkPutAtomic('notifications', rows, { queue: false });
    const inserts = t.statements.filter((q) => q.startsWith('INSERT INTO notifications'));
    expect(inserts.map((q) => (q.match(/\), \(/g)?.length ?? 0) + 1)).toEqual([100, 100, 50]);
    expect(t.statements[0]).toBe('BEGIN IMMEDIATE');
    expect(t.statements.at(-1)).toBe('COMMIT');
    expect((await t.sql('SELECT COUNT(*) AS n FROM notifications'))[0].n).toBe(250);
    expect(await t.db.get('notifications', 'n7')).toMatchObject({ ...fields, isRead: 0 });
  });

  it('keeps stored values when records differ in shape', async () => {
    t = await openTestDb();
    await t.db.put('notifications', { id: 'a', title: 'A', message: 'keep me' }, { queue: false });
    await t.db.put('notifications', { id: 'b', title: 'B', message: 'and me' }, { queue: false });
    await t.db.bulkPutAtomic(
      'notifications',
      [
        { id: 'a', title: 'A2', type: 'ALERT' },
        { id: 'b', message: 'new' },
      ],
      { queue: false },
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
    await expect(t.db.bulkPutAtomic('notifications', rows, { queue: false })).rejects.toThrow(
      /no_such_column/,
    );
    expect((await t.sql('SELECT COUNT(*) AS n FROM notifications'))[0].n).toBe(0);
    // The transaction was rolled back and the service goes on.
    await t.db.put('notifications', { id: 'ok', title: 'fine' }, { queue: false });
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
      { queue: true },
    );
    const changes = await t.db.getPendingChanges('notifications');
    expect(changes.map((c) => c.recordId).sort()).toEqual(['a', 'b']);
  });

  it("queues an unmarked write by the application's online flag, not the browser's", async () => {
    t = await openTestDb();
    const browser = Object.getOwnPropertyDescriptor(globalThis, 'navigator');
    const browserSays = (onLine: boolean) =>
      Object.defineProperty(globalThis, 'navigator', { configurable: true, value: { onLine } });
    const pending = async () =>
      (await t!.db.getPendingChanges('notifications')).map((c) => c.recordId).sort();
    try {
      // The cable is in, but the application has found the server unreachable: queued.
      browserSays(true);
      t.db.setOnline(false);
      await t.db.put('notifications', { id: 'away', title: 'A' });
      await t.db.bulkPutAtomic('notifications', [{ id: 'away2', title: 'B' }]);
      // The browser says offline, but the application reaches its server: written, not queued.
      browserSays(false);
      t.db.setOnline(true);
      await t.db.put('notifications', { id: 'here', title: 'C' });
      expect(await pending()).toEqual(['away', 'away2']);
      expect(await t.db.get('notifications', 'here')).toMatchObject({ title: 'C' });
    } finally {
      if (browser) Object.defineProperty(globalThis, 'navigator', browser);
      else delete (globalThis as { navigator?: unknown }).navigator;
    }
  });

  it('makes other statements wait for the transaction', async () => {
    t = await openTestDb();
    const rows = Array.from({ length: 300 }, (_, i) => ({ id: `n${i}`, title: `T${i}` }));
    const writing = t.db.bulkPutAtomic('notifications', rows, { queue: false });
    const counted = t.db.getPage('notifications', 1, 0);
    const direct = t.db._getDb()!.select<{ n: number }>('SELECT COUNT(*) AS n FROM notifications');
    const [page, [own]] = await Promise.all([counted, direct, writing]);
    expect(own.n).toBe(300);
    // The count was asked for after the transaction began: it waits for COMMIT instead of
    // running inside the transaction on the shared connection.
    expect(page.total).toBe(300);
  });
});

describe('attendance days', () => {
  const mark = (id: string, date: unknown) => ({
    id,
    studentId: 's1',
    schoolId: 'sc',
    date,
    status: 'PRESENT',
  });

  it('stores a day given as a day key, a timestamp or a Date as its midnight UTC', async () => {
    t = await openTestDb();
    const { db } = t;
    await db.put('attendance', mark('a1', '2026-03-02'), { queue: false });
    await db.put('attendance', mark('a2', '2026-03-03T09:15:00.000Z'), { queue: true });
    await db.put('attendance', mark('a3', new Date('2026-03-04T18:00:00.000Z')), { queue: false });
    await db.bulkPutAtomic('attendance', [mark('a4', '2026-03-05'), mark('a5', '2026-03-06')], {
      queue: true,
    });
    expect(await t.sql('SELECT id, date FROM attendance ORDER BY id')).toEqual([
      { id: 'a1', date: '2026-03-02T00:00:00.000Z' },
      { id: 'a2', date: '2026-03-03T00:00:00.000Z' },
      { id: 'a3', date: '2026-03-04T00:00:00.000Z' },
      { id: 'a4', date: '2026-03-05T00:00:00.000Z' },
      { id: 'a5', date: '2026-03-06T00:00:00.000Z' },
    ]);
    const sent = (await db.getPendingChanges('attendance')).map((c) => c.payload);
    expect(sent).toEqual(
      expect.arrayContaining([
        expect.objectContaining({ id: 'a2', date: '2026-03-03T00:00:00.000Z' }),
      ]),
    );
  });

  it.each([
    // This computer's own change is refused in words; a server copy keeps the database's text,
    // which the pull reads to name the record and its remedy.
    [
      'a queued put of the day key',
      (t: TestDb) => t.db.put('attendance', mark('a2', '2026-03-02'), { queue: true }),
      'This student already has attendance on this day.',
    ],
    [
      'a server write of the timestamp',
      (t: TestDb) =>
        t.db.put('attendance', mark('a2', '2026-03-02T00:00:00.000Z'), { queue: false }),
      /UNIQUE/,
    ],
    [
      'a batch holding the day key',
      (t: TestDb) => t.db.bulkPutAtomic('attendance', [mark('a2', '2026-03-02')], { queue: true }),
      'This student already has attendance on this day.',
    ],
  ])(
    'keeps one mark per student and day: %s fails on the stored mark',
    async (_what, second, refusal) => {
      t = await openTestDb();
      await t.db.put('attendance', mark('a1', '2026-03-02T00:00:00.000Z'), { queue: false });
      await expect(second(t)).rejects.toThrow(refusal);
      expect(await t.sql('SELECT id FROM attendance')).toEqual([{ id: 'a1' }]);
      expect(await t.sql('SELECT id FROM sync_log')).toEqual([]);
    },
  );

  it('leaves a text that is not a day as it is', async () => {
    t = await openTestDb();
    await t.db.put('attendance', mark('a1', '2026-02-30'), { queue: false });
    await t.db.put('attendance', mark('a2', 'Monday'), { queue: false });
    expect(await t.sql('SELECT date FROM attendance ORDER BY id')).toEqual([
      { date: '2026-02-30' },
      { date: 'Monday' },
    ]);
  });
});
