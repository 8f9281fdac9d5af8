// @vitest-environment page
// Saves while the server is half-down: the connectivity probes answer, the GraphQL request is
// dropped on the way. The change is kept and queued as offline, and the pill shows it waiting.
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { DB } from '../../db';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import {
  CREATE_SUBJECT,
  DELETE_SUBJECT,
  UPDATE_SUBJECT,
} from '../../features/setup/api/subjectDocuments';
import { adminSyncConfigs } from '../../sync/operations/library';
import { serverSettingsFrom } from '../../sync/serverSettings';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import {
  SUBJECTS_SYNC,
  freshPageDb,
  hookWorld,
  openPageDb,
  type HookWorld,
} from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { SyncStatusPill } from '../sync/SyncStatusPill';
import { NETWORK_SAVED_TEXT, useOfflineSave } from './useOfflineSave';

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
  await handle?.dispose();
  handle = null;
});

type Hook = ReturnType<typeof useOfflineSave>;

async function screenWithPill({ engineTalks = false } = {}): Promise<{
  world: HookWorld;
  hook: () => Hook;
}> {
  const seed = await server.seed({
    records: { subjects: [{ name: 'Chemistry', category: 'SCIENCE', type: 'CORE' }] },
  });
  const session = new MemoryStorage();
  session.setItem('token', seed.school.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  // The engine reaches the server only when the test runs it; otherwise it keeps to itself.
  const world = hookWorld({
    online: true,
    ...(engineTalks
      ? {
          configs: adminSyncConfigs().filter((c) => c.storeName === 'subjects'),
          client: handle.client as never,
          auth: { id: seed.school.id, type: 'admin' },
        }
      : { configs: [SUBJECTS_SYNC] }),
  });
  let current: Hook | null = null;
  function Screen() {
    current = useOfflineSave({ store: 'subjects' });
    return <SyncStatusPill />;
  }
  render(
    world.wrapAll(
      <MemoryRouter initialEntries={['/admin/subjects']}>
        <Screen />
      </MemoryRouter>,
    ),
  );
  return { world, hook: () => current! };
}

const dropNext = (operation: string) => server.control('POST', '/fail', { operation, drop: true });

const client = () => handle!.client;
const pill = () => screen.getByRole('button').textContent ?? '';

describe('a save while the server cannot be reached', () => {
  test('an update is kept here, queued, told as a network error, and the pill shows it waiting', async () => {
    const { world, hook } = await screenWithPill();
    await waitFor(() => expect(pill()).not.toBe(''));
    await dropNext('UpdateSubject');
    const id = '0123456789abcdef01234567';
    let answer: unknown;
    await act(async () => {
      answer = await hook().save({
        mutate: () =>
          client().mutate({ mutation: UPDATE_SUBJECT, variables: { input: { id, name: 'Chem' } } }),
        pickRecord: (d) => d.updateSubject as never,
        localRecord: { id, name: 'Chem', category: 'SCIENCE', type: 'CORE' },
        successMessage: 'Subject updated',
      });
    });
    expect(answer).toMatchObject({ id, name: 'Chem' });
    expect(world.toasts).toEqual([['warning', NETWORK_SAVED_TEXT]]);
    expect(await DB.get('subjects', id)).toMatchObject({ name: 'Chem', isDirty: 1 });
    const queued = await DB.getPendingChanges('subjects', 10);
    expect(queued.map((c) => [c.recordId, c.operation])).toEqual([[id, 'update']]);
    // "1 change waiting to send", or "Sending 1 change…" while the engine runs.
    await waitFor(() => expect(pill()).toMatch(/\b1 change\b/));
  });

  test('bulk saves and removals fall back the same way; a refusal by the server does not', async () => {
    const { world, hook } = await screenWithPill();
    await dropNext('CreateSubject');
    const items = ['local_a', 'local_b'];
    let outcome: unknown;
    await act(async () => {
      outcome = await hook().saveMany({
        items,
        mutateOne: (id) =>
          client().mutate({
            mutation: CREATE_SUBJECT,
            variables: { input: { name: `Subject ${id}`, category: 'CORE', type: 'GENERAL' } },
          }),
        pickRecord: (d) => d.createSubject as never,
        localRecordFor: (id) => ({ id, name: `Subject ${id}`, category: 'CORE', type: 'CORE' }),
        successMessage: 'Subjects added',
      });
    });
    // One request was dropped and kept here; the other reached the server.
    expect(outcome).toEqual({ succeeded: expect.arrayContaining(items), failed: [] });
    const kept = (await DB.getPendingChanges('subjects', 10)).map((c) => c.recordId);
    expect(kept).toHaveLength(1);
    expect(items).toContain(kept[0]);

    await DB.put(
      'subjects',
      { id: 'local_c', name: 'Gone', category: 'CORE', type: 'CORE' },
      { queue: false },
    );
    await dropNext('DeleteSubject');
    await act(async () => {
      await hook().removeRecord({
        id: 'local_c',
        mutate: () => client().mutate({ mutation: DELETE_SUBJECT, variables: { id: 'local_c' } }),
      });
    });
    expect(await DB.get('subjects', 'local_c')).toBeFalsy();
    const waiting = await DB.getSyncQueue('waiting');
    expect(waiting.filter((c) => c.recordId === 'local_c').map((c) => c.operation)).toEqual([
      'delete',
    ]);

    // The server answering with a refusal is not a lost connection: nothing is kept.
    await server.control('POST', '/fail', { operation: 'UpdateSubject', code: 'BAD_USER_INPUT' });
    let refused: unknown;
    await act(async () => {
      refused = await hook().save({
        mutate: () =>
          client().mutate({
            mutation: UPDATE_SUBJECT,
            variables: { input: { id: 'local_d', name: 'X' } },
          }),
        localRecord: { id: 'local_d', name: 'X', category: 'CORE', type: 'CORE' },
      });
    });
    expect(refused).toBe(false);
    expect(await DB.get('subjects', 'local_d')).toBeFalsy();
    expect(world.toasts).toEqual([
      ['warning', NETWORK_SAVED_TEXT],
      ['warning', NETWORK_SAVED_TEXT],
      ['error', expect.any(String)],
    ]);
  });
});

describe('a change made here after an online save', () => {
  test('is not refused as changed elsewhere when the save answered without its update time', async () => {
    const { world, hook } = await screenWithPill({ engineTalks: true });
    await act(() => world.engine().syncOne('subjects'));
    const [pulled] = (await DB.getAll('subjects')) as { id: string; updatedAt: string }[];
    expect(pulled.updatedAt).toBeTruthy();
    // The update's answer names the subject without its update time.
    await act(async () => {
      await hook().save({
        mutate: () =>
          client().mutate({
            mutation: UPDATE_SUBJECT,
            variables: { input: { id: pulled.id, name: 'Chemistry I' } },
          }),
        pickRecord: (d) => d.updateSubject as never,
        localRecord: { id: pulled.id, name: 'Chemistry I' },
        successMessage: 'Subject updated',
      });
    });
    // Then, before any pull, a change kept here as an offline save keeps it.
    await DB.put('subjects', { id: pulled.id, name: 'Chemistry II' }, { queue: true });
    const [queued] = await DB.getPendingChanges('subjects', 10);
    expect(queued.baseUpdatedAt ?? null).toBeNull();

    await act(() => world.engine().syncOne('subjects'));
    expect(await DB.getSyncQueueCounts()).toMatchObject({ waiting: 0, attention: 0 });
    expect(await DB.hasPendingChanges()).toBe(false);
    expect(await DB.get('subjects', pulled.id)).toMatchObject({ name: 'Chemistry II', isDirty: 0 });
  });

  test('a subject added online keeps a time and reads first among the newest', async () => {
    const { world, hook } = await screenWithPill({ engineTalks: true });
    await act(() => world.engine().syncOne('subjects'));
    let added: unknown = null;
    await act(async () => {
      added = await hook().save({
        mutate: () =>
          client().mutate({
            mutation: CREATE_SUBJECT,
            variables: { input: { name: 'Biology', category: 'CORE', type: 'GENERAL' } },
          }),
        pickRecord: (d) => d.createSubject as never,
        localRecord: { id: 'local_bio', name: 'Biology' },
        successMessage: 'Subject added',
      });
    });
    const id = (added as { id: string }).id;
    expect((await DB.get('subjects', id))?.updatedAt).toBeTruthy();
    const [first] = (await DB.getPage('subjects')).items as { id: string }[];
    expect(first.id).toBe(id);
  });
});
