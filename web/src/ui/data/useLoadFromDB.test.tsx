// @vitest-environment page
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { settle } from '@test/support/fakeTimers';
import { useLoadFromDB, type LoadFromDBArgs } from './useLoadFromDB';
import { UnstoredRecordsError } from '../../sync/engine/unstoredRecords';

let bridge: SqlBridge;
let world: HookWorld;

beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  world = hookWorld({ online: false });
  await DB.removeMany(
    'subjects',
    (await DB.getAll('subjects')).map((s) => String(s.id)),
  );
  const stamp = Date.UTC(2025, 0, 1);
  await DB.bulkPut(
    'subjects',
    Array.from({ length: 45 }, (_, i) => ({
      id: `sub${String(i).padStart(2, '0')}`,
      name: `Subject ${i}`,
      category: 'CORE',
      type: 'GENERAL',
      // Distinct times, so the default order (latest first) is fixed.
      updatedAt: new Date(stamp + i * 1000).toISOString(),
    })),
    { queue: false },
  );
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function mount(args: LoadFromDBArgs) {
  return renderHook((props: LoadFromDBArgs) => useLoadFromDB(props), {
    initialProps: args,
    wrapper: ({ children }) => world.wrapAll(children),
  });
}

describe('paging', () => {
  test('45 records by 20: 20, then 40, then 45 with nothing more; a live reload reads 45 at once', async () => {
    const { result } = mount({ store: 'subjects', pageSize: 20 });
    await waitFor(() => expect(result.current.items).toHaveLength(20));
    expect(result.current.total).toBe(45);
    expect(result.current.hasMore).toBe(true);
    await act(() => result.current.loadMore());
    expect(result.current.items).toHaveLength(40);
    await act(() => result.current.loadMore());
    expect(result.current.items).toHaveLength(45);
    expect(result.current.hasMore).toBe(false);
    expect(new Set(result.current.items.map((s) => s.id)).size).toBe(45);

    const reads = vi.spyOn(DB, 'getPage');
    const before = result.current.items;
    await act(async () => {
      world.emit('syncSuccess', {
        store: 'subjects',
        pushed: 0,
        pulled: 2,
        pages: 1,
        wentOffline: false,
        skipped: 0,
      });
      await settle();
    });
    await waitFor(() => expect(reads).toHaveBeenCalledTimes(1));
    expect(reads.mock.calls[0].slice(1, 3)).toEqual([45, 0]);
    await settle();
    // Nothing changed: the very same array, so the page does not draw again.
    expect(result.current.items).toBe(before);
  });

  test('a live reload takes the new records when something changed; reload gives a new list', async () => {
    const { result } = mount({ store: 'subjects', pageSize: 20 });
    await waitFor(() => expect(result.current.items).toHaveLength(20));
    await DB.put(
      'subjects',
      { id: 'sub44', name: 'Further Maths', updatedAt: '2030-01-01T00:00:00.000Z' },
      { queue: false },
    );
    await act(async () => {
      world.emit('syncSuccess', {
        store: 'subjects',
        pushed: 1,
        pulled: 0,
        pages: 0,
        wentOffline: false,
        skipped: 0,
      });
      await settle();
    });
    await waitFor(() => expect(result.current.items[0].name).toBe('Further Maths'));
    const before = result.current.items;
    await act(() => result.current.reload());
    expect(result.current.items).not.toBe(before);
    expect(result.current.items).toEqual(before);
  });
});

describe('overlapping reads', () => {
  test('a read overtaken by a newer one neither ends the loading nor counts as the first answer', async () => {
    const realGetPage = DB.getPage.bind(DB);
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    const started: Promise<unknown>[] = [];
    vi.spyOn(DB, 'getPage').mockImplementation((...args: Parameters<typeof DB.getPage>) => {
      const call =
        started.length === 1 ? held.then(() => realGetPage(...args)) : realGetPage(...args);
      started.push(call);
      return call;
    });
    const { result } = mount({ store: 'subjects', pageSize: 20 });
    act(() => void result.current.reload());
    await waitFor(() => expect(started).toHaveLength(2));
    await act(async () => {
      await started[0];
      await settle();
    });
    // The first read has ended, overtaken: the list has no answer yet.
    expect(result.current.items).toHaveLength(0);
    expect(result.current.firstReadDone).toBe(false);
    expect(result.current.loading).toBe(true);
    expect(result.current.settledReads).toBe(0);

    release();
    await waitFor(() => expect(result.current.firstReadDone).toBe(true));
    expect(result.current.items).toHaveLength(20);
    expect(result.current.loading).toBe(false);
    expect(result.current.settledReads).toBe(1);
  });
});

describe('live reload follows the tables a list reads', () => {
  test('attendance news reloads a list over its view, not a subjects list; empty news reloads nothing', async () => {
    // Both lists on one page, under one role shell.
    const { result } = renderHook(
      () => ({
        attendance: useLoadFromDB({ store: 'attendance_with_details' }),
        subjects: useLoadFromDB({ store: 'subjects' }),
      }),
      { wrapper: ({ children }) => world.wrapAll(children) },
    );
    await waitFor(() => expect(result.current.subjects.items).toHaveLength(20));
    await waitFor(() => expect(result.current.attendance.loading).toBe(false));
    const reads = vi.spyOn(DB, 'getPage');
    await act(async () => {
      world.emit('syncSuccess', {
        store: 'attendance',
        pushed: 0,
        pulled: 3,
        pages: 1,
        wentOffline: false,
        skipped: 0,
      });
      await settle();
    });
    await waitFor(() => expect(reads).toHaveBeenCalledTimes(1));
    await settle();
    expect(reads.mock.calls.map((c) => c[0])).toEqual(['attendance_with_details']);

    reads.mockClear();
    await act(async () => {
      world.emit('syncSuccess', {
        store: 'attendance',
        pushed: 0,
        pulled: 0,
        pages: 1,
        wentOffline: false,
        skipped: 0,
      });
      world.emit('syncSuccess', {
        store: 'subjects',
        pushed: 0,
        pulled: 0,
        pages: 1,
        wentOffline: false,
        skipped: 0,
      });
      await settle();
    });
    await settle();
    expect(reads).not.toHaveBeenCalled();
  });

  test.each([
    [
      'reloads after a run that stored all but a record it could not hold',
      new UnstoredRecordsError('subjects', [{ id: 'x', reason: 'no name', kind: 'incomplete' }], {
        pushed: 0,
        pulled: 3,
      }),
      1,
    ],
    ['reloads nothing after a run that failed outright', new Error('Server error'), 0],
  ])('%s', async (_, error, readsAfter) => {
    const { result } = mount({ store: 'subjects', pageSize: 20 });
    await waitFor(() => expect(result.current.items).toHaveLength(20));
    const reads = vi.spyOn(DB, 'getPage');
    await act(async () => {
      world.emit('syncError', { store: 'subjects', error, attempt: 0, isLast: true });
      await settle();
    });
    await settle();
    expect(reads).toHaveBeenCalledTimes(readsAfter);
  });

  test('live off, or outside a role shell, never reloads by itself', async () => {
    const { result } = mount({ store: 'subjects', live: false });
    await waitFor(() => expect(result.current.items).toHaveLength(20));
    const reads = vi.spyOn(DB, 'getPage');
    await act(async () => {
      world.emit('syncSuccess', {
        store: 'subjects',
        pushed: 0,
        pulled: 5,
        pages: 1,
        wentOffline: false,
        skipped: 0,
      });
      await settle();
    });
    expect(reads).not.toHaveBeenCalled();
    const bare = renderHook(() => useLoadFromDB({ store: 'subjects', pageSize: 5 }));
    await waitFor(() => expect(bare.result.current.items).toHaveLength(5));
  });
});

describe('arguments that reach SQL', () => {
  test('an ordering that is not "<column> ASC|DESC" is an error and reads nothing', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const reads = vi.spyOn(DB, 'getPage');
    const { result } = mount({ store: 'subjects', orderBy: 'name; DROP TABLE students' });
    await waitFor(() => expect(result.current.error).toMatch(/Invalid order/));
    expect(reads).not.toHaveBeenCalled();
    expect(result.current.items).toEqual([]);
    // The table is still there to be read.
    const still = await DB.getPage('students', 1, 0);
    expect(still.total).toBe(0);
  });

  test('an unknown filter field is an error; a valid order and filter read as asked', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const bad = mount({ store: 'subjects', filters: { 'name = name OR 1': 1 } });
    await waitFor(() => expect(bad.result.current.error).toMatch(/Unknown filter field/));
    const good = mount({
      store: 'subjects',
      orderBy: 'name ASC',
      filters: { id: { in: ['sub01', 'sub02', 'sub10'] } },
    });
    await waitFor(() => expect(good.result.current.total).toBe(3));
    expect(good.result.current.items.map((s) => s.name)).toEqual([
      'Subject 1',
      'Subject 10',
      'Subject 2',
    ]);
    expect(good.result.current.error).toBeNull();
  });

  test('one record by id; a filter rebuilt with the same content reads once', async () => {
    const reads = vi.spyOn(DB, 'get');
    const { result, rerender } = mount({
      store: 'subjects',
      id: 'sub07',
      filters: { category: 'CORE' },
    });
    await waitFor(() => expect(result.current.items.map((s) => s.name)).toEqual(['Subject 7']));
    rerender({ store: 'subjects', id: 'sub07', filters: { category: 'CORE' } });
    await settle();
    expect(reads).toHaveBeenCalledTimes(1);
    expect(result.current.total).toBe(1);
  });
});
