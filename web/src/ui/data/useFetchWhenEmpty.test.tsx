// @vitest-environment page
import { cleanup, renderHook, waitFor } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import type { SqlBridge } from '@test/sqlbridge';
import { HeldClient, hookWorld, openPageDb, SUBJECTS_SYNC } from '@test/support/hookHarness';
import { settle } from '@test/support/fakeTimers';
import { useFetchWhenEmpty } from './useFetchWhenEmpty';
import { useLoadFromDB } from './useLoadFromDB';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await DB.removeMany(
    'subjects',
    (await DB.getAll('subjects')).map((s) => String(s.id)),
  );
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function useSubjectsFetchedWhenEmpty() {
  const list = useLoadFromDB({ store: 'subjects', pageSize: 50 });
  const fetch = useFetchWhenEmpty('subjects', { school: 's1' }, list);
  return { list, fetch };
}

const subjectFetches = (client: HeldClient) =>
  client.queries.filter(
    (q) => (q.variables.input as { filters?: { school?: string } }).filters?.school === 's1',
  );

test('an empty list asks the engine for its store once', async () => {
  const client = new HeldClient();
  const world = hookWorld({ online: true, client, configs: [SUBJECTS_SYNC] });
  const { result } = renderHook(() => useSubjectsFetchedWhenEmpty(), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  await waitFor(() => expect(subjectFetches(client)).toHaveLength(1));
  expect(result.current.list.firstReadDone).toBe(true);
  expect(result.current.fetch.status).toBe('loading');
  await settle();
  expect(subjectFetches(client)).toHaveLength(1);
});

test('a list never drawn loading still asks once its first read is done', async () => {
  // A busy window can answer a read before React has drawn anything: the start and the end of
  // the read then reach the screen as one update, and the list is never seen loading.
  const client = new HeldClient();
  const world = hookWorld({ online: true, client, configs: [SUBJECTS_SYNC] });
  const list = (firstReadDone: boolean) => ({
    loading: false,
    firstReadDone,
    items: [],
    reload: async () => undefined,
  });
  const { rerender } = renderHook(
    ({ done }: { done: boolean }) => useFetchWhenEmpty('subjects', { school: 's1' }, list(done)),
    { initialProps: { done: false }, wrapper: ({ children }) => world.wrapAll(children) },
  );
  await settle();
  expect(subjectFetches(client)).toHaveLength(0);
  rerender({ done: true });
  await waitFor(() => expect(subjectFetches(client)).toHaveLength(1));
});

test('a list that holds records does not ask the engine', async () => {
  await DB.bulkPut('subjects', [{ id: 'sub1', name: 'Mathematics' }], { queue: false });
  const client = new HeldClient();
  const world = hookWorld({ online: true, client, configs: [SUBJECTS_SYNC] });
  const { result } = renderHook(() => useSubjectsFetchedWhenEmpty(), {
    wrapper: ({ children }) => world.wrapAll(children),
  });
  await waitFor(() => expect(result.current.list.items).toHaveLength(1));
  await settle();
  expect(result.current.list.firstReadDone).toBe(true);
  expect(subjectFetches(client)).toHaveLength(0);
  expect(result.current.fetch.status).toBe('idle');
});
