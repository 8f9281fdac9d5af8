// @vitest-environment page
// The engine provider and its messages against the local school server and a real database.
import '@test/support/matchMedia';
import { cleanup, render, renderHook, waitFor } from '@testing-library/react';
import { act } from 'react';
import { Provider } from 'react-redux';
import WebSocket from 'ws';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { openTestDb, type TestDb } from '@test/dbHarness';
import { Devserver } from '@test/support/devserverProcess';
import { MemoryStorage } from '@test/support/memoryStorage';
import { ADMIN_ENCRYPTED_STORES } from '../../db';
import type { SyncEngine } from '../../sync/engine/syncEngine';
import { createGraphQLClient, type GraphQLClientHandle } from '../../sync/graphqlClient';
import { adminSyncConfigs } from '../../sync/operations/library';
import { serverSettingsFrom } from '../../sync/serverSettings';
import {
  OUTSIDE_PROVIDER_MESSAGE,
  SyncEngineProvider,
  useSyncEngine,
  type ProviderClient,
} from '../../sync/SyncEngineProvider';
import { createAppStore, type AppStore } from '../store/createAppStore';
import { SyncMessages } from './SyncMessages';

let server: Devserver;
beforeAll(async () => {
  server = await Devserver.shared();
});

interface Setup {
  db: TestDb;
  handle: GraphQLClientHandle;
  store: AppStore;
  statuses: string[];
  /** The statuses a screen reader is given. */
  spoken: string[];
  toasts: string[];
  engine: () => SyncEngine;
  schoolId: string;
}

let current: Setup | null = null;

beforeEach(async () => {
  await server.reset();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(async () => {
  cleanup();
  if (current) {
    await current.handle.dispose();
    await current.db.close();
  }
  current = null;
  vi.restoreAllMocks();
});

async function setUp(
  options: {
    stores?: string[];
    maxRetries?: number;
    subscribe?: boolean;
    /** The connection is what the probe finds, starting from a browser that says offline. */
    fromProbe?: boolean;
    /** Receives the browser's going-offline and back-online events to fire. */
    browser?: BrowserEvents;
    /** Receives a way to break each live link, as a lost connection breaks it. */
    links?: Array<(error: Error) => void>;
    /** The provider hears the socket's connections. */
    liveLink?: boolean;
  } = {},
): Promise<Setup> {
  const seeded = await server.seed({
    records: { students: [{ firstName: 'Ama', lastName: 'Mensah', studentId: 'S-1' }] },
  });
  const schoolId = seeded.school.id;
  const db = await openTestDb({ encryptedStores: [...ADMIN_ENCRYPTED_STORES] });
  db.db.setPassword('adminpass');
  await db.db.deriveKey(schoolId);
  const session = new MemoryStorage();
  session.setItem('token', seeded.school.token);
  const handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    webSocketImpl: WebSocket,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
  const store = createAppStore(db.db, { warn: () => undefined, error: () => undefined });
  const statuses: string[] = [];
  const spoken: string[] = [];
  const toasts: string[] = [];
  store.subscribe(() => {
    const { status, notification } = store.getState();
    if (status.notify && status.message !== statuses.at(-1)) {
      statuses.push(status.message);
      if (status.announce) spoken.push(status.message);
    }
    if (notification.notify && notification.id !== null) {
      const text = `${notification.result}: ${notification.message}`;
      if (text !== toasts.at(-1)) toasts.push(text);
    }
  });
  let engine: SyncEngine | null = null;
  function Grab() {
    engine = useSyncEngine();
    return null;
  }
  const stores = options.stores ?? ['students'];
  const real = handle.client as unknown as ProviderClient;
  const client: ProviderClient = options.links
    ? Object.assign(Object.create(real) as ProviderClient, {
        subscribe: (request: Parameters<ProviderClient['subscribe']>[0]) => ({
          subscribe(observer: Parameters<ReturnType<ProviderClient['subscribe']>['subscribe']>[0]) {
            const live = real.subscribe(request).subscribe(observer);
            options.links!.push((error) => {
              live.unsubscribe();
              observer.error(error);
            });
            return live;
          },
        }),
      })
    : real;
  render(
    <Provider store={store}>
      <SyncEngineProvider
        client={client}
        configs={adminSyncConfigs().filter((c) => stores.includes(c.storeName))}
        auth={{ id: schoolId, type: 'admin' }}
        school={options.subscribe === false ? null : schoolId}
        intervalMs={3_600_000}
        maxRetries={options.maxRetries ?? 3}
        liveLink={options.liveLink ? handle.liveLink : undefined}
        db={db.db}
        connectivity={{
          probeUrls: [`${server.url}/probe/a`, `${server.url}/probe/b`],
          environment: {
            isBrowserOnline: () => !options.fromProbe,
            isHidden: () => false,
            onVisibilityChange: () => () => undefined,
            onOnline: (listener) => {
              if (options.browser) options.browser.online = listener;
              return () => undefined;
            },
            onOffline: (listener) => {
              if (options.browser) options.browser.offline = listener;
              return () => undefined;
            },
          },
        }}
        engineOptions={
          options.fromProbe
            ? { eventTarget: null, storage: null }
            : { eventTarget: null, storage: null, initialOnline: true }
        }
      >
        <SyncMessages />
        <Grab />
      </SyncEngineProvider>
    </Provider>,
  );
  current = { db, handle, store, statuses, spoken, toasts, engine: () => engine!, schoolId };
  return current;
}

interface BrowserEvents {
  online?: () => void;
  offline?: () => void;
}

const pulls = async () => (await server.requests('GetStudentChanges')).length;

/** Announces a change to the students until the engine pulls them: the subscription may still
 * be on its way when the announcing starts. */
async function announcedUntilPulled(schoolId: string) {
  const before = await pulls();
  await waitFor(
    async () => {
      await server.control('POST', '/publish', {
        channel: 'storesChanged',
        school: schoolId,
        stores: ['students'],
      });
      expect(await pulls()).toBeGreaterThan(before);
    },
    { timeout: 10_000, interval: 300 },
  );
}

describe('SyncEngineProvider with its messages', () => {
  it('counts attempts in the first pass and only checks afterwards', async () => {
    const s = await setUp({ subscribe: false });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    expect(s.statuses).toContain('Syncing Students (attempt 1)…');
    expect(s.statuses).toContain('Students synced — ↓1 ↑0');
    expect(s.statuses).not.toContain('Checking Students for changes…');
    await act(() => s.engine().syncAll());
    expect(s.statuses).toContain('Checking Students for changes…');
    expect(s.statuses.at(-1)).toBe('All data synced');
  });

  it('pulls a store when the server announces a change to it', async () => {
    const s = await setUp();
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    await announcedUntilPulled(s.schoolId);
  });

  it('asks for the notices again once the connection that broke their link is back', async () => {
    const browser: BrowserEvents = {};
    const links: Array<(error: Error) => void> = [];
    const s = await setUp({ browser, links });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    await waitFor(() => expect(links).toHaveLength(1));
    act(() => {
      links[0](new Error('Socket closed'));
      browser.offline!();
    });
    await waitFor(() => expect(s.engine().isOnline()).toBe(false));
    act(() => browser.online!());
    await waitFor(() => expect(s.toasts).toContain('info: Back online. Resuming sync…'));
    await waitFor(() => expect(s.statuses.at(-1)).toBe('All data synced'));
    await announcedUntilPulled(s.schoolId);
  });

  it('catches up once the socket is back after a break: the notices of the break are lost', async () => {
    const s = await setUp({ liveLink: true });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    await announcedUntilPulled(s.schoolId);
    const before = await pulls();
    // The socket drops; the client connects again by itself, with no change of connectivity.
    await server.control('POST', '/connections', { up: false });
    await server.control('POST', '/connections', { up: true });
    await waitFor(async () => expect(await pulls()).toBeGreaterThan(before), { timeout: 20_000 });
    await waitFor(() => expect(s.statuses.at(-1)).toBe('All data synced'));
  });

  it('shows the last attempt at once for a refusal that is never retried', async () => {
    await server.control('POST', '/fail', { operation: 'GetStudentChanges', code: 'FORBIDDEN' });
    const s = await setUp({ subscribe: false });
    await waitFor(() => expect(s.statuses.at(-1)).toMatch(/^Sync complete/));
    expect(await pulls()).toBe(1);
    expect(s.statuses).toContain('Students sync failed after 1 attempt');
    expect(s.statuses).not.toContain('Students sync failed, retrying…');
    expect(s.statuses.at(-1)).toBe('Sync complete — 1 store(s) failed: Students');
  });

  it('tells the user when the computer goes offline and comes back', async () => {
    const s = await setUp({ subscribe: false });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    act(() => s.engine().setOnline(false));
    act(() => s.engine().setOnline(true));
    expect(s.toasts).toEqual([
      'warning: You are offline. Keep working: changes are saved on this computer and sent when you reconnect.',
      'info: Back online. Resuming sync…',
    ]);
  });

  it('says nothing of connections at start: the first probe answer is no reconnection', async () => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const s = await setUp({ subscribe: false, fromProbe: true });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    expect(s.toasts).toEqual([]);
    act(() => s.engine().setOnline(false));
    act(() => s.engine().setOnline(true));
    expect(s.toasts).toEqual([
      'warning: You are offline. Keep working: changes are saved on this computer and sent when you reconnect.',
      'info: Back online. Resuming sync…',
    ]);
  });

  it('gives a screen reader the changes sent, not every step of a pass', async () => {
    const s = await setUp({ subscribe: false });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    expect(s.statuses).toContain('Syncing Students (attempt 1)…');
    // A pass that only brought the school's records down says nothing aloud.
    expect(s.spoken).toEqual([]);
    await s.db.db.put(
      'students',
      { id: 'st-local', firstName: 'Kofi', lastName: 'Boateng', studentId: 'S-2' },
      { queue: true },
    );
    await act(() => s.engine().syncAll());
    expect(s.spoken).toHaveLength(1);
    expect(s.spoken[0]).toMatch(/^Students synced — ↓\d+ ↑1$/);
  });

  it.each([
    [
      { kind: 'CONFLICT', reason: 'Edited elsewhere' },
      'warning: 1 change to Students needs you. Open the Sync Centre (the sync status at the top) to choose what to keep.',
    ],
  ])('reports a push answered %j', async (answer, toast) => {
    const s = await setUp({ subscribe: false });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    await s.db.db.put(
      'students',
      {
        id: 'st-local',
        firstName: 'Kofi',
        lastName: 'Boateng',
        studentId: 'S-2',
      },
      { queue: true },
    );
    await server.control('POST', '/push-answer', { store: 'students', ...answer });
    await act(() => s.engine().syncAll());
    expect(s.toasts).toContain(toast);
  });

  it('reports a push the server did not take', async () => {
    const s = await setUp({ subscribe: false, maxRetries: 0 });
    await waitFor(() => expect(s.statuses).toContain('All data synced'));
    await s.db.db.put(
      'students',
      {
        id: 'st-local',
        firstName: 'Kofi',
        lastName: 'Boateng',
        studentId: 'S-2',
      },
      { queue: true },
    );
    await s.db.db.put(
      'students',
      {
        id: 'st-local2',
        firstName: 'Esi',
        lastName: 'Owusu',
        studentId: 'S-3',
      },
      { queue: true },
    );
    await server.control('POST', '/fail', {
      operation: 'SyncStudent',
      code: 'INTERNAL_SERVER_ERROR',
    });
    await act(() => s.engine().syncAll());
    expect(s.toasts).toContain(
      "warning: 2 changes to Students didn't reach the server. They are saved on this computer and tried again automatically.",
    );
  });

  it('completes at once for a role that keeps no stores', async () => {
    const s = await setUp({ stores: [], subscribe: false });
    await waitFor(() => expect(s.statuses).toEqual(['All data synced']));
  });
});

describe('useSyncEngine', () => {
  it('refuses to run outside a provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => renderHook(() => useSyncEngine())).toThrow(OUTSIDE_PROVIDER_MESSAGE);
    expect(OUTSIDE_PROVIDER_MESSAGE).toBe(
      'useSyncEngine() must be used inside <SyncEngineProvider>. Wrap your root route element with it.',
    );
  });
});
