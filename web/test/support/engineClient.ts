// The sync engine wired as a role's area wires it: a local database on the SQL plugin (the host
// the page has: build/sqlbridge in Node, the application's own bridge in the window), a GraphQL
// client pointed at the devserver, and an engine over a chosen slice of a role's configuration
// list. Nothing here is Node's, so a bundled page script in the window opens the same wiring.

import { createDb, type Db, ADMIN_ENCRYPTED_STORES } from '../../src/db';
import { systemClock } from '../../src/db/clock';
import { loadDatabase, type DatabaseLoader } from '../../src/db/connection';
import { createGraphQLClient, type GraphQLClientHandle } from '../../src/sync/graphqlClient';
import { adminSyncConfigs, teacherSyncConfigs } from '../../src/sync/operations/library';
import { serverSettingsFrom } from '../../src/sync/serverSettings';
import type { Timers } from '../../src/sync/timers';
import { MemoryStorage } from './memoryStorage';
import {
  SyncEngine,
  type SyncEngineOptions,
  type SyncEvents,
} from '../../src/sync/engine/syncEngine';
import type { SyncClient, SyncDb } from '../../src/sync/engine/types';

export interface EngineClient {
  db: Db;
  handle: GraphQLClientHandle;
  engine: SyncEngine;
  events: Array<{ event: keyof SyncEvents; payload: unknown }>;
  /** Rows of the change queue for one store, oldest first. */
  queue(store: string): Promise<Array<Record<string, unknown>>>;
  close(): void;
}

export interface ClientOptions {
  serverUrl: string;
  token: string;
  schoolId: string;
  dbName: string;
  password?: string;
  stores: string[];
  engine?: Partial<SyncEngineOptions>;
  timers?: Timers;
  /** The local database's clock (queue times and retry back-off); the real clock by default. */
  now?: () => Date;
  /** Wraps the client, to shape or watch what the engine sees. */
  wrapClient?: (client: SyncClient) => SyncClient;
  /** Wraps the database as the engine sees it, to stop or watch its writes. */
  wrapDb?: (db: SyncDb) => SyncDb;
  /** How the database service opens its file through the host; the plugin's own by default. */
  load?: DatabaseLoader;
  /** A teacher's computer: the teacher's id (sign in with her token); an administrator's by default. */
  teacher?: string;
  /** WebSocket constructor for runtimes without a global one (Node's tests pass `ws`). */
  webSocketImpl?: unknown;
}

const EVENTS: Array<keyof SyncEvents> = [
  'syncStart',
  'syncPage',
  'syncSuccess',
  'syncPartial',
  'syncError',
  'syncPushError',
  'syncConflict',
  'idReplaced',
  'syncComplete',
  'online',
  'offline',
  'locked',
  'authExpired',
  'authRestored',
];

export async function openEngineClient(options: ClientOptions): Promise<EngineClient> {
  const now = options.now;
  const db = createDb({
    logger: { warn: () => undefined },
    clock: now && { ...systemClock, now: () => now().getTime() },
    load: options.load ?? ((connection) => loadDatabase(connection)),
  });
  await db.init({ dbName: options.dbName, encryptedStores: ADMIN_ENCRYPTED_STORES });
  db.setPassword(options.password ?? 'adminpass');
  await db.deriveKey(options.schoolId);

  const session = new MemoryStorage();
  session.setItem('token', options.token);
  const handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: options.serverUrl }),
    storages: { session, local: new MemoryStorage() },
    webSocketImpl: options.webSocketImpl,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
  const configs = (options.teacher ? teacherSyncConfigs() : adminSyncConfigs()).filter((c) =>
    options.stores.includes(c.storeName),
  );
  const baseClient = handle.client as unknown as SyncClient;
  const engine = new SyncEngine({
    client: options.wrapClient ? options.wrapClient(baseClient) : baseClient,
    configs,
    db: options.wrapDb ? options.wrapDb(db) : (db satisfies SyncDb),
    auth: options.teacher
      ? { id: options.teacher, type: 'teacher' }
      : { id: options.schoolId, type: 'admin' },
    eventTarget: null,
    storage: null,
    initialOnline: true,
    timers: options.timers,
    ...options.engine,
  });
  const events: EngineClient['events'] = [];
  for (const event of EVENTS) engine.on(event, (payload) => events.push({ event, payload }));
  return {
    db,
    handle,
    engine,
    events,
    async queue(store) {
      const raw = db._getDb()!;
      return raw.select('SELECT * FROM sync_log WHERE store_name = ? ORDER BY created_at, rowid', [
        store,
      ]);
    },
    close() {
      engine.stop();
      handle.dispose();
      db.clearSession();
    },
  };
}
