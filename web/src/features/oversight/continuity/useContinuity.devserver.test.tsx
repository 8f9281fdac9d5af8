// @vitest-environment page
// The continuity hook on a real local database and, for staff screens, the devserver.
import { ApolloProvider } from '@apollo/client';
import { cleanup, render, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { serverSettingsFrom } from '@/sync/serverSettings';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { freshPageDb, hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { useContinuity } from './useContinuity';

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
  await freshPageDb();
});
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  localStorage.clear();
  await handle?.dispose();
  handle = null;
});

type Hook = ReturnType<typeof useContinuity>;
const T0 = new Date('2026-03-02T09:00:00.000Z');

async function mount(opts: { local: boolean; online: boolean; token?: string }) {
  const session = new MemoryStorage();
  if (opts.token) session.setItem('token', opts.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  const world: HookWorld = hookWorld({ online: opts.online });
  let tick = 0;
  const now = () => new Date(T0.getTime() + 10 * tick++);
  let current: Hook | null = null;
  function Screen() {
    current = useContinuity({ local: opts.local, now });
    return null;
  }
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <Screen />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return { world, hook: () => current! };
}

describe('useContinuity on this computer', () => {
  test('starts offline as a dirty record with one pending change and the local toast', async () => {
    const { world, hook } = await mount({ local: true, online: false });
    await waitFor(() => expect(hook().loading).toBe(false));
    const started = await hook().actions.start({
      kinds: ['DEVICE'],
      title: '',
      note: 'Gate phone is dead',
      devices: ['Gate phone', 'Office PC'],
    });
    expect(started).toBeTruthy();
    if (!started) return;
    expect(await DB.get('continuity_incidents', started.id)).toMatchObject({
      title: 'Device problem',
      status: 'ACTIVE',
      version: 1,
      isDirty: 1,
      affected: { devices: ['Gate phone', 'Office PC'] },
    });
    expect(await DB.getPendingChanges('continuity_incidents', 10)).toHaveLength(1);
    expect(world.toasts).toEqual([
      [
        'success',
        'Incident started. Saved on this computer. It is sent to the server with the next sync.',
      ],
    ]);
    await waitFor(() => expect(hook().incidents.map((i) => i.id)).toEqual([started.id]));
    expect(hook().canManage).toBe(true);
  });

  test('two ticks made at once both stay ticked, and a note keeps an item unticked', async () => {
    const { world, hook } = await mount({ local: true, online: false });
    const started = await hook().actions.start({ kinds: ['DEVICE'] });
    if (!started) throw new Error('not started');
    // Both built from the same stale copy, as two quick clicks are.
    const [a, b] = await Promise.all([
      hook().actions.tick(started, 'device.which', true),
      hook().actions.tick(started, 'device.unsent', true),
    ]);
    expect(a && b).toBeTruthy();
    await hook().actions.tick(started, 'device.restore', false, 'Wait for IT');
    const row = (await DB.get('continuity_incidents', started.id)) as {
      checklist: { key: string }[];
    };
    const byKey = Object.fromEntries(row.checklist.map((i) => [i.key, i]));
    expect(byKey['device.which']).toMatchObject({ done: true, doneByName: 'Admin' });
    expect(byKey['device.unsent']).toMatchObject({ done: true, doneByName: 'Admin' });
    expect(byKey['device.restore']).toMatchObject({ done: false, note: 'Wait for IT' });
    expect(world.toasts.at(-1)?.[1]).toMatch(/^Unticked\. Saved on this computer/);
  });
});

describe('useContinuity on a staff screen', () => {
  test("a teacher without the right reads and notes but may not tick; the refusal is the server's", async () => {
    const seed = await server.seed({
      teachers: [{ email: 'tom@school.test', firstName: 'Tom', lastName: 'Eze' }],
    });
    const admin = await mount({ local: false, online: true, token: seed.school.token });
    await waitFor(() => expect(admin.hook().canManage).toBe(true));
    const started = await admin.hook().actions.start({ kinds: ['OTHER'], devices: [] });
    if (!started) throw new Error('not started');
    cleanup();

    const teacher = await mount({ local: false, online: true, token: seed.teachers[0].token });
    await waitFor(() => expect(teacher.hook().incidents).toHaveLength(1));
    expect(teacher.hook().canManage).toBe(false);
    const noted = await teacher.hook().actions.addNote(teacher.hook().incidents[0], 'Gate ok');
    expect(noted && noted.log.at(-1)).toMatchObject({ text: 'Gate ok', byName: 'Tom Eze' });
    expect(
      await teacher.hook().actions.tick(teacher.hook().incidents[0], 'other.decide', true),
    ).toBe(false);
    expect(teacher.world.toasts).toEqual([
      ['success', 'Note added'],
      ['error', 'Only those who run School Continuity can do this.'],
    ]);
  });
});

describe('what a staff screen keeps in the browser', () => {
  test('keeps the access record and template under the staff keys, and reads them back offline', async () => {
    const seed = await server.seed({
      teachers: [{ email: 'tom@school.test', firstName: 'Tom', lastName: 'Eze' }],
    });
    const online = await mount({ local: false, online: true, token: seed.teachers[0].token });
    await waitFor(() => expect(localStorage.getItem('continuity:template:staff')).not.toBeNull());
    expect(JSON.parse(localStorage.getItem('continuity:access:staff')!)).toMatchObject({
      canManage: false,
      isAdmin: false,
    });
    const template = JSON.parse(localStorage.getItem('continuity:template:staff')!) as {
      kind: string;
    }[];
    expect(template.map((t) => t.kind)).toEqual([
      'INTERNET',
      'POWER',
      'STAFF_SHORTAGE',
      'DEVICE',
      'OTHER',
    ]);
    expect(online.hook().canManage).toBe(false);
    cleanup();

    // A stored record that may manage is what an offline screen goes by.
    localStorage.setItem(
      'continuity:access:staff',
      JSON.stringify({ canManage: true, isAdmin: false }),
    );
    const offline = await mount({ local: false, online: false, token: seed.teachers[0].token });
    expect(offline.hook().canManage).toBe(true);
  });

  test('a browser storage that throws is ignored: the screen still reads the server', async () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('storage is off');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('storage is full');
    });
    const seed = await server.seed();
    const admin = await mount({ local: false, online: true, token: seed.school.token });
    await waitFor(() => expect(admin.hook().canManage).toBe(true));
    expect(await admin.hook().actions.start({ kinds: ['POWER'] })).toBeTruthy();
    await waitFor(() => expect(admin.hook().incidents).toHaveLength(1));
    expect(admin.hook().incidents[0].checklist).toHaveLength(8);
  });
});
