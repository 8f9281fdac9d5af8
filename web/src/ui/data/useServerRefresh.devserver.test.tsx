// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import { GET_TEACHER_DETAIL } from '../../features/staff/api/staffDocuments';
import { serverSettingsFrom } from '../../sync/serverSettings';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { until } from '@test/support/serverPageWorld';
import { useServerRefresh } from './useServerRefresh';

let bridge: SqlBridge;
let server: Devserver;
let handle: GraphQLClientHandle | null = null;
beforeAll(async () => {
  bridge = await openPageDb();
  server = await Devserver.shared();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await server.reset();
});
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  await handle?.dispose();
  handle = null;
});

async function seeded() {
  const seed = await server.seed({
    records: {
      teachers: [
        { firstName: 'Ngozi', lastName: 'Eze', email: 'ngozi@school.test', role: 'teacher' },
      ],
    },
  });
  const session = new MemoryStorage();
  session.setItem('token', seed.school.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  return { id: seed.records.teachers[0], client: handle.client };
}

const pick = (t: Record<string, unknown>) => ({
  id: t.id,
  firstName: t.firstName,
  lastName: t.lastName,
  email: t.email,
  role: t.role,
});

function mount(
  id: string,
  online: boolean,
  pickForDB: (t: Record<string, unknown>) => Record<string, unknown> | null = pick,
) {
  const world = hookWorld({ online });
  return renderHook(
    () =>
      useServerRefresh(GET_TEACHER_DETAIL, {
        id,
        store: 'teachers',
        dataKey: 'teacher',
        pickForDB,
      }),
    {
      wrapper: ({ children }) => (
        <ApolloProvider client={handle!.client}>{world.wrapAll(children)}</ApolloProvider>
      ),
    },
  );
}

test('online: the server copy replaces the local row as clean data, not queued', async () => {
  const { id } = await seeded();
  await DB.put(
    'teachers',
    { id, firstName: 'Old', lastName: 'Name', email: 'old@school.test', role: 'teacher' } as never,
    { queue: false },
  );
  const view = mount(id, true);
  await until(
    async () =>
      ((await DB.get('teachers', id)) as { firstName?: string } | null)?.firstName === 'Ngozi',
  );
  expect(await DB.get('teachers', id)).toMatchObject({
    firstName: 'Ngozi',
    email: 'ngozi@school.test',
    isDirty: 0,
  });
  expect((await DB.getPendingChanges('teachers', 50)).filter((c) => c.recordId === id)).toEqual([]);
  expect(view.result.current.isOnline).toBe(true);
  expect((view.result.current.data as { teacher: { id: string } }).teacher.id).toBe(id);
  expect(await server.requests('GetTeacherDetail')).toHaveLength(1);
});

test('offline or without an id nothing is asked; a pick that gives nothing writes nothing', async () => {
  const { id } = await seeded();
  const offline = mount(id, false);
  expect(offline.result.current.isOnline).toBe(false);
  const none = renderHook(
    () =>
      useServerRefresh(GET_TEACHER_DETAIL, {
        id: null,
        store: 'teachers',
        dataKey: 'teacher',
        pickForDB: pick,
      }),
    {
      wrapper: ({ children }) => (
        <ApolloProvider client={handle!.client}>{hookWorld().wrapAll(children)}</ApolloProvider>
      ),
    },
  );
  await act(() => new Promise((r) => setTimeout(r, 300)));
  expect(none.result.current.data).toBeUndefined();
  expect(await server.requests('GetTeacherDetail')).toEqual([]);

  const picked = vi.fn(() => null);
  mount(id, true, picked);
  await until(() => picked.mock.calls.length > 0);
  expect(await DB.get('teachers', id)).toBeFalsy();
});

test('a failed local write is logged with the hook name, and the answer is still returned', async () => {
  const { id } = await seeded();
  const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(DB, 'put').mockRejectedValueOnce(new Error('disk full'));
  const view = mount(id, true);
  await until(() => logged.mock.calls.length > 0);
  expect(logged.mock.calls[0]).toEqual([
    '[useServerRefresh] keeping the "teachers" record failed:',
    'disk full',
  ]);
  expect((view.result.current.data as { teacher: { firstName: string } }).teacher.firstName).toBe(
    'Ngozi',
  );
});
