// The administrator's settings under test: the page's `DB` on the real SQL plugin, a GraphQL
// client signed in at a devserver, the role shell's sync engine for the `school` store talking
// to that devserver, the application store with its toasts, and an online flag the test flips.
import { ApolloProvider } from '@apollo/client';
import { cleanup, render } from '@testing-library/react';
import { useState, type ReactElement, type ReactNode } from 'react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import WebSocket from 'ws';
import type { SessionDeps } from '../../src/auth/sessionDeps';
import { SessionDepsContext } from '../../src/auth/useSessionDeps';
import { DB } from '../../src/db';
import {
  SyncEngineProvider,
  useSyncEngine,
  type ProviderClient,
} from '../../src/sync/SyncEngineProvider';
import type { SyncEngine } from '../../src/sync/engine/syncEngine';
import { createGraphQLClient, type GraphQLClientHandle } from '../../src/sync/graphqlClient';
import { syncConfigsForRole } from '../../src/sync/operations/library';
import { serverSettingsFrom } from '../../src/sync/serverSettings';
import { OnlineFlagProvider } from '../../src/ui/data/onlineFlag';
import type { StoredRecord } from '../../src/ui/store/records';
import { setSchool } from '../../src/ui/store/schoolSlice';
import type { SqlBridge } from '../sqlbridge';
import { storeHarness, type StoreHarness } from './appStore';
import { Devserver, type Seeded } from './devserverProcess';
import { FakeTimers } from './fakeTimers';
import { openPageDb } from './hookHarness';
import { MemoryStorage } from './memoryStorage';

export interface SettingsWorld extends StoreHarness {
  handle: GraphQLClientHandle;
  engine(): SyncEngine;
  setOnline(online: boolean): void;
  show(ui: ReactElement): void;
  close(): Promise<void>;
}

export function settingsWorld(options: {
  serverUrl: string;
  token: string;
  school: StoredRecord;
  online?: boolean;
  stores?: string[];
}): SettingsWorld {
  const harness = storeHarness();
  harness.store.dispatch(setSchool(options.school));
  const session = new MemoryStorage();
  const local = new MemoryStorage();
  session.setItem('token', options.token);
  const handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: options.serverUrl }),
    storages: { session, local },
    webSocketImpl: WebSocket,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
  const stores = options.stores ?? ['school'];
  const configs = syncConfigsForRole('admin').filter((c) => stores.includes(c.storeName));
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
    show(ui) {
      render(
        <Provider store={harness.store}>
          <ApolloProvider client={handle.client}>
            <SessionDepsContext.Provider value={deps}>
              <MemoryRouter>
                <SyncEngineProvider
                  client={handle.client as unknown as ProviderClient}
                  configs={configs}
                  auth={{ id: String(options.school.id), type: 'admin' }}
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
    async close() {
      await handle.dispose();
    },
  };
}

export interface SettingsServer {
  server: Devserver;
  seeded: Seeded;
}

/**
 * A test file's page database and devserver, started once; a fresh seeded school before each
 * test; the world of the last test closed after it.
 */
export function settingsServer(current: () => SettingsWorld | null): SettingsServer {
  const ref = {} as SettingsServer;
  let bridge: SqlBridge | undefined;
  beforeAll(async () => {
    bridge = await openPageDb();
    ref.server = await Devserver.start();
  }, 60_000);
  afterAll(async () => {
    await ref.server?.stop();
    await bridge?.stop();
  });
  beforeEach(async () => {
    await ref.server.reset();
    ref.seeded = await ref.server.seed({});
  });
  afterEach(async () => {
    cleanup();
    await current()?.close();
  });
  return ref;
}
