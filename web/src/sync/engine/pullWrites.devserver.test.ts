// How a pull reads and writes the local store: a pull from a cursor looks up only the records
// its pages carry, and pages that arrive while one is written go out together in the next write.
import { describe, expect, it, vi } from 'vitest';
import { type ClientOptions, type EngineClient } from '@test/support/engineHarness';
import { engineSuite } from '@test/support/engineSuite';
import { RecentLocalWrites } from './recentLocalWrites';

const suite = engineSuite('pull-writes');
const client = (extra: Partial<ClientOptions> = {}) =>
  suite.client({ stores: ['students'], engine: { maxRetries: 0 }, ...extra });

const hex = (n: number) => n.toString(16).padStart(24, '0');

function students(count: number) {
  return Array.from({ length: count }, (_, i) => ({
    id: hex(i + 1),
    firstName: `First${i + 1}`,
    lastName: `Last${i + 1}`,
    studentId: `S-${i + 1}`,
  }));
}

const firstName = async (c: EngineClient, id: string) =>
  ((await c.db.get('students', id)) as Record<string, unknown> | null)?.firstName;

describe('a pull from a cursor', () => {
  it('looks up only the records its pages carry, and merges against them', async () => {
    // One page, so the first pull's watermark lies past every record.
    await suite.seed({ students: students(40) });
    // A guard whose clock stands still, so a slow run does not outlast it.
    const c = await client({
      engine: { maxRetries: 0, recentWrites: new RecentLocalWrites({ now: () => 0 }) },
    });
    expect(await c.engine.syncOne('students')).toBe(true);

    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(1),
      set: { firstName: 'A' },
    });
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(2),
      set: { firstName: 'B' },
    });
    // Just saved here by a screen, newer than the server's copy: the pulled copy must find the
    // local record to leave it alone.
    c.engine.recordLocalWrite('students', hex(2), '2999-01-01T00:00:00.000Z');
    const getAll = vi.spyOn(c.db, 'getAll');
    const lookUps = vi.spyOn(c.db, 'getForMerge');
    expect(await c.engine.syncOne('students')).toBe(true);

    expect(getAll).not.toHaveBeenCalled();
    expect(lookUps.mock.calls.map(([, ids]) => [...ids].sort())).toEqual([[hex(1), hex(2)]]);
    expect(await firstName(c, hex(1))).toBe('A');
    expect(await firstName(c, hex(2))).toBe('First2');
    expect((await c.db.getAll('students')).length).toBe(40);
  });

  it('still removes a record made here that never went out, and keeps the server records', async () => {
    await suite.seed({ students: students(3) });
    const c = await client();
    expect(await c.engine.syncOne('students')).toBe(true);
    await c.db.bulkPut(
      'students',
      [{ id: 'local_orphan', firstName: 'Left', lastName: 'Over', studentId: 'S-90' }],
      { queue: false },
    );
    await suite.server.control('POST', '/edit', {
      store: 'students',
      id: hex(3),
      set: { firstName: 'C' },
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    expect(await c.db.get('students', 'local_orphan')).toBeFalsy();
    expect((await c.db.getAll('students')).map((r) => r.id).sort()).toEqual(
      students(3).map((s) => s.id),
    );
    expect(await firstName(c, hex(3))).toBe('C');
  });
});

describe('a pass that goes on with a download the page cap stopped', () => {
  it('reads the stamps of the store once instead of looking up each page, and merges against them', async () => {
    await suite.seed({ students: students(60) });
    const c = await client({
      engine: {
        maxRetries: 0,
        maxPullPages: 1,
        recentWrites: new RecentLocalWrites({ now: () => 0 }),
      },
    });
    expect(await c.engine.syncOne('students')).toBe(true);
    // Edited on the server after the first download: the next pull brings two pages, the
    // second in a pass of its own.
    for (const { id } of students(60))
      await suite.server.control('POST', '/edit', {
        store: 'students',
        id,
        set: { firstName: 'E' },
      });
    // Saved here just now, newer than every server copy but the first: the pulled copies must
    // find the local records to leave them alone, in either pass.
    for (const { id } of students(60).slice(1))
      c.engine.recordLocalWrite('students', id, '2999-01-01T00:00:00.000Z');
    const lookUps = vi.spyOn(c.db, 'getForMerge');
    const stamped = vi.spyOn(c.db, 'getAllForMerge');
    expect(await c.engine.syncOne('students')).toBe(true);

    expect(c.events.filter((e) => e.event === 'syncStart').length).toBeGreaterThanOrEqual(4);
    expect(lookUps).toHaveBeenCalledTimes(1);
    expect(stamped).toHaveBeenCalledTimes(1);
    expect(await firstName(c, hex(1))).toBe('E');
    for (const { id, firstName: kept } of students(60).slice(1))
      expect(await firstName(c, id)).toBe(kept);
  });
});

describe('pull writes', () => {
  it('writes the pages that arrive during a write together, and reports each page after its write', async () => {
    await suite.seed({ students: students(120) });
    const answered: number[] = [];
    let pageAnswered: (() => void) | null = null;
    const c = await client({
      wrapClient: (inner) => ({
        mutate: (o) => inner.mutate(o),
        async query(o) {
          const result = await inner.query(o);
          answered.push(answered.length + 1);
          pageAnswered?.();
          return result;
        },
      }),
    });
    const writes: Array<{ size: number; pagesReported: number }> = [];
    const bulkPutAtomic = c.db.bulkPutAtomic.bind(c.db);
    vi.spyOn(c.db, 'bulkPutAtomic').mockImplementation(async (store, records, options) => {
      // The first write lasts until the last page has come in.
      if (writes.length === 0)
        await new Promise<void>((resolve) => {
          pageAnswered = () => answered.length === 3 && resolve();
          pageAnswered();
        });
      writes.push({
        size: records.length,
        pagesReported: c.events.filter((e) => e.event === 'syncPage').length,
      });
      return bulkPutAtomic(store, records, options);
    });

    expect(await c.engine.syncOne('students')).toBe(true);
    expect(writes).toEqual([
      { size: 50, pagesReported: 0 },
      { size: 70, pagesReported: 1 },
    ]);
    const pages = c.events.filter((e) => e.event === 'syncPage').map((e) => e.payload);
    expect(pages).toEqual([
      expect.objectContaining({ page: 1, total: 50 }),
      expect.objectContaining({ page: 2, total: 100 }),
      expect.objectContaining({ page: 3, total: 120, hasMore: false }),
    ]);
    expect((await c.db.getAll('students')).length).toBe(120);
    expect(await c.db.getMeta('lastSync_students')).toBeTruthy();
  });
});
