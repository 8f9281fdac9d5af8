import WebSocket from 'ws';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createGraphQLClient, type GraphQLClientHandle } from '../graphqlClient';
import { serverSettingsFrom } from '../serverSettings';
import { adminSyncConfigs, teacherSyncConfigs, type SyncConfig } from './library';
import { Devserver, type Seeded } from '@test/support/devserverProcess';
import { MemoryStorage } from '@test/support/memoryStorage';

// Every document of the sync lists, sent to the school server as the sync engine sends it.

let server: Devserver;
let seeded: Seeded;
let handle: GraphQLClientHandle;
const session = new MemoryStorage();

beforeAll(async () => {
  server = await Devserver.shared();
  seeded = await server.seed({
    teachers: [{ email: 't@school.test', password: 'teachpass' }],
    records: {
      students: [{ firstName: 'Ada', lastName: 'Obi', studentId: 'HT-001' }],
      subjects: [{ name: 'Mathematics', type: 'CORE' }],
    },
  });
  await server.control('POST', '/edit', {
    store: 'school',
    id: seeded.school.id,
    set: { apiAccess: { enabled: true, apiKey: 'sk_live_full_secret', apiKeyHint: '…7d2f' } },
  });
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    webSocketImpl: WebSocket,
    callbacks: { stopTokenRefresh() {}, alert() {}, navigate() {} },
  });
});
afterAll(async () => {
  await handle?.dispose();
});

async function pull(config: SyncConfig, auth: { id: string; type: string }) {
  const answer = await handle.client.query({
    query: config.syncQuery,
    variables: {
      input: { storeName: config.storeName, since: null, cursor: null, limit: 50, auth },
    },
    fetchPolicy: 'no-cache',
  });
  expect(answer.errors ?? []).toEqual([]);
  return (answer.data as Record<string, { hasMore: boolean; lastSync: string; items: unknown }>)[
    config.syncName
  ];
}

async function read(config: SyncConfig) {
  const answer = await handle.client.query({
    query: config.query,
    variables: { input: { limit: 50 } },
    fetchPolicy: 'no-cache',
  });
  expect(answer.errors ?? []).toEqual([]);
  return (answer.data as Record<string, { items: unknown[] }>)[config.queryName];
}

describe('the administrator list against the school server', () => {
  const configs = adminSyncConfigs();

  it.each(configs.map((c) => [c.storeName, c] as const))(
    '%s: the pull and the fetch read are answered',
    async (_store, config) => {
      session.setItem('token', seeded.school.token);
      const page = await pull(config, { id: seeded.school.id, type: 'admin' });
      expect(typeof page.hasMore).toBe('boolean');
      expect(Array.isArray(page.items)).toBe(true);
      if (config.query !== config.syncQuery) {
        expect(Array.isArray((await read(config)).items)).toBe(true);
      }
    },
  );

  it('pulls the school record with the key hint and without the full API key', async () => {
    session.setItem('token', seeded.school.token);
    const page = await pull(configs[0], { id: seeded.school.id, type: 'admin' });
    const [school] = page.items as Array<{ id: string; apiAccess: Record<string, unknown> }>;
    expect(school.id).toBe(seeded.school.id);
    expect(school.apiAccess).toMatchObject({ enabled: true, apiKeyHint: '…7d2f' });
    expect(JSON.stringify(page)).not.toContain('sk_live_full_secret');
  });

  it('pulls seeded students with the selected fields', async () => {
    session.setItem('token', seeded.school.token);
    const students = configs.find((c) => c.storeName === 'students')!;
    const page = await pull(students, { id: seeded.school.id, type: 'admin' });
    expect(page.items).toEqual([
      expect.objectContaining({
        id: seeded.records.students[0],
        firstName: 'Ada',
        studentId: 'HT-001',
        _deleted: false,
      }),
    ]);
  });
});

describe('pushes against the school server', () => {
  it('answers a new record with its server id through the SyncResult fragment', async () => {
    session.setItem('token', seeded.school.token);
    const subjects = adminSyncConfigs().find((c) => c.storeName === 'subjects')!;
    const answer = await handle.client.mutate({
      mutation: subjects.syncMutation!,
      variables: {
        input: {
          storeName: 'subjects',
          auth: { id: seeded.school.id, type: 'admin' },
          changes: [
            {
              changeId: 'c0ffee00-0000-4000-8000-000000000001',
              id: null,
              tempId: 'temp-subject-1',
              operation: 'update',
              baseVersion: null,
              updatedAt: new Date().toISOString(),
              data: { name: 'Chemistry', category: 'ELECTIVE', __typename: 'Subject' },
            },
          ],
        },
      },
    });
    expect(answer.errors ?? []).toEqual([]);
    const result = (answer.data as Record<string, Record<string, unknown>>)[
      subjects.syncMutationName!
    ];
    expect(result.conflicts).toEqual([]);
    expect(result.idMappings).toEqual([
      {
        __typename: expect.any(String),
        tempId: 'temp-subject-1',
        realId: expect.stringMatching(/^[0-9a-f]{24}$/),
      },
    ]);
  });
});

describe('the teacher list against the school server', () => {
  it.each(teacherSyncConfigs().map((c) => [c.storeName, c] as const))(
    '%s: the pull and the fetch read are answered',
    async (_store, config) => {
      const teacher = seeded.teachers[0];
      session.setItem('token', teacher.token);
      const page = await pull(config, { id: teacher.id, type: 'teacher' });
      expect(Array.isArray(page.items)).toBe(true);
      if (config.query !== config.syncQuery) {
        expect(Array.isArray((await read(config)).items)).toBe(true);
      }
    },
  );

  it("pulls the teacher's own record with the fields the teacher screens rely on", async () => {
    const teacher = seeded.teachers[0];
    session.setItem('token', teacher.token);
    const profile = teacherSyncConfigs().find((c) => c.storeName === 'teachers')!;
    const page = await pull(profile, { id: teacher.id, type: 'teacher' });
    expect(page.items).toEqual([
      expect.objectContaining({
        id: teacher.id,
        email: 't@school.test',
        schoolId: seeded.school.id,
      }),
    ]);
  });
});
