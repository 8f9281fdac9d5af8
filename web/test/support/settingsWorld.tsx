// A settings page under test: the page's `DB` on the real SQL plugin, a GraphQL client signed in
// at a devserver, the role shell's sync engine for the chosen stores talking to that devserver,
// the application store with its toasts, and an online flag the test flips. The administrator's
// by default; given a teacher record, the teacher's, with the store writing its teacher record to
// `DB` as the application does.
import { ApolloProvider } from '@apollo/client';
import { cleanup, render } from '@testing-library/react';
import { useState, type ReactElement, type ReactNode } from 'react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import type { SessionDeps } from '../../src/auth/sessionDeps';
import { SessionDepsContext } from '../../src/auth/useSessionDeps';
import { DB, type WriteOptions } from '../../src/db';
import {
  SyncEngineProvider,
  useSyncEngine,
  type ProviderClient,
} from '../../src/sync/SyncEngineProvider';
import type { SyncEngine } from '../../src/sync/engine/syncEngine';
import type { GraphQLClientHandle } from '../../src/sync/graphqlClient';
import { syncConfigsForRole } from '../../src/sync/operations/library';
import { OnlineFlagProvider } from '../../src/ui/data/onlineFlag';
import type { StoredRecord } from '../../src/ui/store/records';
import { setTeacher } from '../../src/ui/store/personSlices';
import { setSchool } from '../../src/ui/store/schoolSlice';
import type { SqlBridge } from '../sqlbridge';
import { storeHarness, type StoreHarness } from './appStore';
import type { Devserver, Seeded } from './devserverProcess';
import { devserverSuite } from './devserverSuite';
import { FakeTimers } from './fakeTimers';
import { openPageDb } from './hookHarness';
import { MemoryStorage } from './memoryStorage';

export interface SettingsWorld extends StoreHarness {
  handle: GraphQLClientHandle;
  engine(): SyncEngine;
  setOnline(online: boolean): void;
  /** `path`: where the page opens (a link may ask for a section). */
  show(ui: ReactElement, path?: string): void;
}

const dbMirror = {
  put: (store: string, record: StoredRecord, options?: WriteOptions) =>
    DB.put(store, record, options),
  bulkPut: (store: string, records: StoredRecord[], options?: WriteOptions) =>
    DB.bulkPut(store, records, options),
  putTeacher: (record: StoredRecord, options?: WriteOptions) => DB.put('teachers', record, options),
};

export function settingsWorld(options: {
  handle: GraphQLClientHandle;
  school: StoredRecord;
  teacher?: StoredRecord;
  online?: boolean;
  stores?: string[];
}): SettingsWorld {
  const { handle, teacher } = options;
  const harness = storeHarness(teacher ? dbMirror : undefined);
  harness.store.dispatch(setSchool(options.school));
  if (teacher) harness.store.dispatch(setTeacher(teacher));
  const auth = teacher
    ? { id: String(teacher.id), type: 'teacher' as const }
    : { id: String(options.school.id), type: 'admin' as const };
  const session = new MemoryStorage();
  const local = new MemoryStorage();
  const stores = options.stores ?? [teacher ? 'teachers' : 'school'];
  const configs = syncConfigsForRole(auth.type).filter((c) => stores.includes(c.storeName));
  const state = { online: options.online ?? true };
  let captured: SyncEngine | null = null;
  let flip: ((online: boolean) => void) | null = null;
  const timers = new FakeTimers();
  const deps: SessionDeps = {
    db: DB,
    storages: { session, local },
    refresh: { start: () => undefined, stop: () => undefined },
    now: () => Date.now(),
    log: () => undefined,
  };

  function Capture({ children }: { children: ReactNode }) {
    captured = useSyncEngine();
    return <>{children}</>;
  }
  function Online({ children }: { children: ReactNode }) {
    const [online, setOnline] = useState(state.online);
    flip = setOnline;
    return <OnlineFlagProvider online={online}>{children}</OnlineFlagProvider>;
  }

  const engine = () => {
    if (!captured) throw new Error('the engine is not mounted yet');
    return captured;
  };

  return {
    ...harness,
    handle,
    engine,
    setOnline(online) {
      state.online = online;
      engine().setOnline(online);
      flip?.(online);
    },
    show(ui, path) {
      render(
        <Provider store={harness.store}>
          <ApolloProvider client={handle.client}>
            <SessionDepsContext.Provider value={deps}>
              <MemoryRouter initialEntries={path ? [path] : undefined}>
                <SyncEngineProvider
                  client={handle.client as unknown as ProviderClient}
                  configs={configs}
                  auth={auth}
                  connectivity={{
                    probeUrls: ['http://probe.invalid/'],
                    timers,
                    fetch: (async () =>
                      state.online
                        ? new Response(null)
                        : Promise.reject(new Error('down'))) as typeof fetch,
                    environment: {
                      isBrowserOnline: () => state.online,
                      isHidden: () => false,
                      onVisibilityChange: () => () => undefined,
                      onOnline: () => () => undefined,
                      onOffline: () => () => undefined,
                    },
                  }}
                  engineOptions={{
                    timers,
                    initialOnline: state.online,
                    eventTarget: null,
                    storage: null,
                  }}
                >
                  <Online>
                    <Capture>{ui}</Capture>
                  </Online>
                </SyncEngineProvider>
              </MemoryRouter>
            </SessionDepsContext.Provider>
          </ApolloProvider>
        </Provider>,
      );
    },
  };
}

export interface SettingsServer {
  readonly server: Devserver;
  readonly seeded: Seeded;
  /** A client signed in as the seeded school, or pointed at a closed port. */
  client(options?: { offline?: boolean }): GraphQLClientHandle;
  /** A client signed in as the first seeded teacher. */
  teacherClient(): GraphQLClientHandle;
}

/**
 * A test file's page database and devserver, started once, with a fresh seeded school before
 * each test. Rendered trees unmount before their clients go away.
 */
export function settingsServer(seed: Record<string, unknown> = {}): SettingsServer {
  const suite = devserverSuite();
  let bridge: SqlBridge | undefined;
  let seeded: Seeded | undefined;
  beforeAll(async () => {
    bridge = await openPageDb();
  }, 60_000);
  afterAll(async () => {
    await bridge?.stop();
  });
  beforeEach(async () => {
    seeded = await suite.server.seed(seed);
  });
  afterEach(cleanup);
  return {
    get server() {
      return suite.server;
    },
    get seeded() {
      if (!seeded) throw new Error('no school is seeded yet');
      return seeded;
    },
    client: (options = {}) => suite.client(seeded!.school.token, options),
    teacherClient: () => suite.client(seeded!.teachers[0].token),
  };
}
