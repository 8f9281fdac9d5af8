// The surroundings of the data hooks in a test: the page's `DB` on the real SQL plugin
// (build/sqlbridge), a role shell's sync engine that never reaches a server, the application
// store with its toasts, and a chosen online flag.
import { parse } from 'graphql';
import { useSyncExternalStore, type ReactNode } from 'react';
import { Provider } from 'react-redux';
import { afterAll, beforeAll, beforeEach } from 'vitest';
import { DB } from '../../src/db';
import { SyncEngineProvider, useSyncEngine } from '../../src/sync/SyncEngineProvider';
import type { SyncEngine, SyncEvents } from '../../src/sync/engine/syncEngine';
import type { SyncClient, SyncConfigEntry } from '../../src/sync/engine/types';
import { OnlineFlagProvider } from '../../src/ui/data/onlineFlag';
import { installSqlBridge, type SqlBridge } from '../sqlbridge';
import { storeHarness, type StoreHarness } from './appStore';
import { FakeTimers } from './fakeTimers';

let dbCount = 0;

/** The engine's entry for the subjects store, for tests that fetch it through `HeldClient`. */
export const SUBJECTS_SYNC: SyncConfigEntry = {
  storeName: 'subjects',
  syncQuery: parse(
    'query GetSubjectChanges($input: SyncInput!) { subjectChanges(input: $input) { items { id name } hasMore cursor } }',
  ),
  syncName: 'subjectChanges',
  syncMutation: null,
};

export async function openPageDb(): Promise<SqlBridge> {
  const bridge = await installSqlBridge();
  await freshPageDb();
  return bridge;
}

/** A new empty database on the open bridge, for tests that count what a store holds. */
export async function freshPageDb(): Promise<void> {
  dbCount += 1;
  await DB.init({ dbName: `hooks_${process.pid}_${dbCount}`, encryptedStores: [] });
  // Signed in: a key is held, so the engine is not locked.
  DB.setPassword('hook-test-password');
  await DB.deriveKey('u1');
}

/** For the tests of one file: the bridge opened once, and an empty database for each test. */
export function pageDbPerTest(): void {
  let bridge: SqlBridge | undefined;
  beforeAll(async () => {
    bridge = await openPageDb();
  });
  afterAll(async () => {
    await bridge?.stop();
  });
  beforeEach(async () => {
    await freshPageDb();
  });
}

/** A GraphQL client whose queries wait until the test answers them. */
export class HeldClient implements SyncClient {
  readonly queries: Array<{ variables: Record<string, unknown>; answer(data: unknown): void }> = [];
  query(options: { variables: Record<string, unknown> }) {
    return new Promise<{ data: Record<string, unknown> }>((resolve) => {
      this.queries.push({
        variables: options.variables,
        answer: (data) => resolve({ data: data as Record<string, unknown> }),
      });
    });
  }
  mutate() {
    return Promise.resolve({ data: {} });
  }
  subscribe() {
    return { subscribe: () => ({ unsubscribe: () => undefined }) };
  }
}

export interface HookWorld extends StoreHarness {
  engine: () => SyncEngine;
  emit<K extends keyof SyncEvents>(event: K, payload: SyncEvents[K]): void;
  wrapAll(children: ReactNode): JSX.Element;
  /** Turns the hooks' online flag, as the application's flag turns when the server is lost. */
  setOnline(online: boolean): void;
}

/** `online` sets both the hooks' flag and the engine's connectivity. */
export function hookWorld(
  options: {
    online?: boolean;
    client?: HeldClient;
    configs?: SyncConfigEntry[];
    /** Whom the engine syncs for: the pulls and pushes name them. */
    auth?: { id: string; type: string };
  } = {},
): HookWorld {
  const {
    online = true,
    client = new HeldClient(),
    configs = [],
    auth = { id: 'u1', type: 'admin' },
  } = options;
  const harness = storeHarness();
  let captured: SyncEngine | null = null;
  function Capture({ children }: { children: ReactNode }) {
    captured = useSyncEngine();
    return <>{children}</>;
  }
  const timers = new FakeTimers();
  const connectivity = {
    probeUrls: ['http://probe.invalid/'],
    timers,
    fetch: (online
      ? async () => new Response(null)
      : async () => Promise.reject(new Error('down'))) as typeof fetch,
    environment: {
      isBrowserOnline: () => online,
      isHidden: () => false,
      onVisibilityChange: () => () => undefined,
      onOnline: () => () => undefined,
      onOffline: () => () => undefined,
    },
  };
  const engineOf = () => {
    if (!captured) throw new Error('the engine is not mounted yet');
    return captured;
  };
  // The hooks' flag, which a test may turn after mounting.
  let hooksOnline = online;
  const flagListeners = new Set<() => void>();
  const subscribeFlag = (listener: () => void) => {
    flagListeners.add(listener);
    return () => flagListeners.delete(listener);
  };
  function Flag({ children }: { children: ReactNode }) {
    const now = useSyncExternalStore(subscribeFlag, () => hooksOnline);
    return <OnlineFlagProvider online={now}>{children}</OnlineFlagProvider>;
  }
  return {
    ...harness,
    engine: engineOf,
    emit(event, payload) {
      // The engine's events come from its own emitter; a test speaks for a finished sync.
      (
        engineOf() as unknown as { emitter: { emit: (e: string, p: unknown) => void } }
      ).emitter.emit(event, payload);
    },
    setOnline(next) {
      hooksOnline = next;
      for (const listener of [...flagListeners]) listener();
    },
    wrapAll: (children) => (
      <Provider store={harness.store}>
        <SyncEngineProvider
          client={client}
          configs={configs}
          auth={auth}
          connectivity={connectivity}
          engineOptions={{ timers, initialOnline: online, eventTarget: null, storage: null }}
        >
          <Flag>
            <Capture>{children}</Capture>
          </Flag>
        </SyncEngineProvider>
      </Provider>
    ),
  };
}
