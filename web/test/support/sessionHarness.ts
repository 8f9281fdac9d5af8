// Sign-in under test: a database service of its own on the real SQL plugin with a hand-driven
// clock, memory storages, a GraphQL client pointed at a devserver and a refresh timer that
// records what it was asked to do.

import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import WebSocket from 'ws';
import { composeDb, type Db } from '../../src/db';
import { createDbContext } from '../../src/db/context';
import { loadDatabase } from '../../src/db/connection';
import { createGraphQLClient, type GraphQLClientHandle } from '../../src/sync/graphqlClient';
import { serverSettingsFrom } from '../../src/sync/serverSettings';
import type { SessionDeps } from '../../src/auth/sessionDeps';
import { SyncEngine } from '../../src/sync/engine/syncEngine';
import type { SyncClient, SyncDb } from '../../src/sync/engine/types';
import { adminSyncConfigs } from '../../src/sync/operations/library';
import { FakeClock } from '../fakeClock';
import { installSqlBridge, type SqlBridge } from '../sqlbridge';
import { Devserver } from './devserverProcess';
import { MemoryStorage } from './memoryStorage';

export interface SessionHarness {
  readonly clock: FakeClock;
  readonly db: Db;
  readonly local: MemoryStorage;
  readonly session: MemoryStorage;
  readonly handle: GraphQLClientHandle;
  readonly deps: SessionDeps;
  /** Every start of the refresh timer: role and lifetime. */
  readonly refreshStarts: Array<{ role: string; lifetime: unknown }>;
  readonly logs: string[];
  /** How many times the service asked the host to load a database. */
  loads(): number;
  close(): Promise<void>;
}

export function openSessionHarness(serverUrl: string, start = Date.now()): SessionHarness {
  const clock = new FakeClock(start);
  const logs: string[] = [];
  let loads = 0;
  const ctx = createDbContext({
    logger: { warn: (m) => logs.push(m) },
    clock,
    load: (connection) => {
      loads += 1;
      return loadDatabase(connection);
    },
  });
  const db = composeDb(ctx);
  const local = new MemoryStorage();
  const session = new MemoryStorage();
  const handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: serverUrl }),
    storages: { session, local },
    webSocketImpl: WebSocket,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
  const refreshStarts: SessionHarness['refreshStarts'] = [];
  const deps: SessionDeps = {
    db,
    storages: { local, session },
    refresh: {
      start: (_client, role, lifetime) => refreshStarts.push({ role, lifetime }),
      stop: () => undefined,
    },
    now: () => clock.now(),
    log: (...parts) =>
      logs.push(parts.map((p) => (p instanceof Error ? p.message : String(p))).join(' ')),
  };
  return {
    clock,
    db,
    local,
    session,
    handle,
    deps,
    refreshStarts,
    logs,
    loads: () => loads,
    async close() {
      db.clearSession();
      await db.close();
      await handle.dispose();
    },
  };
}

export interface SessionServer {
  readonly server: Devserver;
  readonly bridge: SqlBridge;
  /** A harness closed after the test. */
  harness(start?: number): SessionHarness;
}

/**
 * One devserver and one SQL bridge for a test file, the server emptied before each test and
 * every harness closed after it.
 */
export function serveSessions(afterEachTest: () => void = () => undefined): SessionServer {
  const open: SessionHarness[] = [];
  const ref = {} as { server: Devserver; bridge: SqlBridge };
  beforeAll(async () => {
    ref.bridge = await installSqlBridge();
    ref.server = await Devserver.shared();
  });
  afterAll(async () => {
    await ref.bridge?.stop();
  });
  beforeEach(async () => {
    await ref.server.reset();
  });
  afterEach(async () => {
    afterEachTest();
    for (const h of open.splice(0)) await h.close();
  });
  return {
    get server() {
      return ref.server;
    },
    get bridge() {
      return ref.bridge;
    },
    harness(start) {
      const h = openSessionHarness(ref.server.url, start);
      open.push(h);
      return h;
    },
  };
}

/** An administrator's sync engine over some of the stores, on the harness's client and database. */
export function adminEngine(h: SessionHarness, schoolId: string, stores: string[]): SyncEngine {
  return new SyncEngine({
    client: h.handle.client as unknown as SyncClient,
    configs: adminSyncConfigs().filter((c) => stores.includes(c.storeName)),
    db: h.db as SyncDb,
    auth: { id: schoolId, type: 'admin' },
    eventTarget: null,
    storage: null,
    initialOnline: true,
  });
}
