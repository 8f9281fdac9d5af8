// @vitest-environment page
import { act, cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { HeldClient, hookWorld, openPageDb, SUBJECTS_SYNC } from '@test/support/hookHarness';
import { settle } from '@test/support/fakeTimers';
import { useStoreSynced } from './useStoreSynced';
import { useSyncFetch } from './useSyncFetch';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

type Args = { variables: Record<string, unknown>; skip?: boolean };

test('offline: the engine reports "error" with "offline"', async () => {
  const world = hookWorld({ online: false, configs: [SUBJECTS_SYNC] });
  const { result } = renderHook(() => useSyncFetch('subjects', { school: 's1' }), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  await waitFor(() => expect(result.current.status).toBe('error'));
  expect(result.current.error).toBe('offline');
});

test('a changed variable cancels the running fetch; only the new one reports and writes', async () => {
  const client = new HeldClient();
  const world = hookWorld({ online: true, client, configs: [SUBJECTS_SYNC] });
  const fetchesFor = (school: string) =>
    client.queries.filter(
      (q) => (q.variables.input as { filters?: { school?: string } }).filters?.school === school,
    );
  const { result, rerender } = renderHook(
    (args: Args) => useSyncFetch('subjects', args.variables, { skip: args.skip }),
    {
      initialProps: { variables: { school: 'a' } } as Args,
      wrapper: ({ children }) => world.wrapAll(children),
    },
  );
  await settle();
  await waitFor(() => expect(fetchesFor('a')).toHaveLength(1));
  expect(result.current.status).toBe('loading');

  rerender({ variables: { school: 'b' } });
  await waitFor(() => expect(fetchesFor('b')).toHaveLength(1));
  await act(async () => {
    fetchesFor('a')[0].answer({
      subjectChanges: { items: [{ id: 'from_a', name: 'Old' }], hasMore: false },
    });
    await settle();
  });
  expect(result.current.status).toBe('loading');
  expect(await DB.get('subjects', 'from_a')).toBeNull();

  await act(async () => {
    fetchesFor('b')[0].answer({
      subjectChanges: { items: [{ id: 'from_b', name: 'New' }], hasMore: false },
    });
    await settle();
  });
  await waitFor(() => expect(result.current.status).toBe('success'));
  expect(await DB.get('subjects', 'from_b')).toMatchObject({ name: 'New' });

  // Skipping cancels and rests at "idle".
  rerender({ variables: { school: 'b' }, skip: true });
  await waitFor(() => expect(result.current.status).toBe('idle'));
});

test('useStoreSynced fires only for its exact store with pushed or pulled records', async () => {
  const world = hookWorld({ online: false });
  const seen = vi.fn();
  renderHook(() => useStoreSynced('attendance', seen), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  await settle();
  const news = (store: string, pushed: number, pulled: number) =>
    world.emit('syncSuccess', { store, pushed, pulled, pages: 1, wentOffline: false, skipped: 0 });
  news('attendance_with_details', 0, 4);
  news('attendance', 0, 0);
  news('subjects', 2, 0);
  expect(seen).not.toHaveBeenCalled();
  news('attendance', 1, 0);
  news('attendance', 0, 3);
  expect(seen).toHaveBeenCalledTimes(2);
});
