// The state one `DB` instance shares between its operation modules. Modules get it at
// composition time and keep no state of their own outside it (or their own closures).
import { systemClock, type Clock } from './clock';
import { loadDatabase, type DatabaseLoader, type Sql, type SqlHandle } from './connection';
import { ExclusiveGate, rawOf, runTransaction } from './exclusiveGate';
import { DamageWatch } from './damagedFile';
import { DbError } from './errors';
import { KeyChain } from './keyChain';
import { objectOf, tableNameOf } from './stores';

export const NOT_INITIALISED = 'DB not initialised — call DB.init() first';

export interface DbLogger {
  warn(message: string): void;
}

/** How a store name finds its table or view. */
export interface StoreResolver {
  /** The store's table or view; the argument itself for an unknown store. */
  tableNameOf(store: string): string;
  /** The store's table or view; fails for an unknown store. */
  objectOf(store: string): string;
}

/** Store names resolve through the store map. */
const STORE_RESOLVER: StoreResolver = { objectOf, tableNameOf };

export interface DbOptions {
  load?: DatabaseLoader;
  logger?: DbLogger;
  /** Time and timers: queue times, back-off and the idle lock. */
  clock?: Clock;
}

export type QueueListener = (store: string | null) => void;

export interface DbContext {
  handle: SqlHandle | null;
  opening: { readonly name: string; readonly result: Promise<SqlHandle> } | null;
  encryptedStores: ReadonlySet<string>;
  keyVersion: number;
  /**
   * The application's online flag as the sync layer last reported it (null until it is known):
   * a write whose caller does not say whether to queue it is queued while this says offline.
   */
  online: boolean | null;
  readonly load: DatabaseLoader;
  readonly logger: DbLogger;
  readonly clock: Clock;
  readonly stores: StoreResolver;
  readonly keys: KeyChain;
  /** The exclusive lock of transactions: every loaded database's calls wait at it. */
  readonly gate: ExclusiveGate;
  /** Damage met by the open database's calls after its open. */
  readonly damage: DamageWatch;
  /** Table and view columns, and records opened for the view overlay (emptied with the key). */
  readonly caches: { columns: Map<string, ReadonlySet<string>>; opened: Map<string, unknown> };
  readonly queueListeners: QueueListener[];
  /** The open handle, or the "not initialised" error. */
  sql(): SqlHandle;
  /** Runs `fn` holding the exclusive lock, without a transaction of its own. */
  exclusive<T>(fn: (sql: Sql) => Promise<T>): Promise<T>;
  /**
   * Runs `fn` inside BEGIN IMMEDIATE … COMMIT holding the exclusive lock; `afterCommit` runs
   * once the commit succeeded, before any waiting statement gets the connection.
   */
  transaction<T>(fn: (tx: Sql) => Promise<T>, afterCommit?: (result: T) => void): Promise<T>;
  /** The service's log: each part turned into text, joined with blanks. */
  log(...parts: unknown[]): void;
}

export function createDbContext(options: DbOptions = {}): DbContext {
  const gate = new ExclusiveGate();
  const damage = new DamageWatch();
  const logger = options.logger ?? { warn: (message: string) => console.warn(message) };
  const log = (...parts: unknown[]) =>
    logger.warn(parts.map((p) => (p instanceof Error ? p.message : String(p))).join(' '));
  const caches = { columns: new Map<string, ReadonlySet<string>>(), opened: new Map() };
  const ctx: DbContext = {
    handle: null,
    opening: null,
    encryptedStores: new Set(),
    keyVersion: 1,
    online: null,
    load: gate.loader(damage.loader(options.load ?? loadDatabase)),
    logger,
    clock: options.clock ?? systemClock,
    stores: STORE_RESOLVER,
    keys: new KeyChain(
      options.clock ?? systemClock,
      {
        get: () => ctx.keyVersion,
        set: (v) => {
          ctx.keyVersion = v;
        },
      },
      log,
      // Opened records must not outlive the key that opened them.
      () => caches.opened.clear(),
    ),
    gate,
    damage,
    caches,
    queueListeners: [],
    sql() {
      const handle = ctx.handle;
      if (!handle) throw new DbError(NOT_INITIALISED, 'DB_CLOSED');
      return handle;
    },
    exclusive: (fn) => gate.hold(() => fn(rawOf(ctx.sql()))),
    transaction: (fn, afterCommit) => runTransaction(gate, rawOf(ctx.sql()), fn, afterCommit),
    log,
  };
  return ctx;
}

/** Whether the open database keeps `store` in envelopes. */
export function isEncryptedStore(ctx: DbContext, store: string): boolean {
  return ctx.encryptedStores.has(store);
}

/** The encrypted store of the open database whose table is `table`, if any. */
export function encryptedStoreOfTable(ctx: DbContext, table: string): string | undefined {
  for (const store of ctx.encryptedStores)
    if (ctx.stores.tableNameOf(store) === table) return store;
  return undefined;
}

/** The tables of the open database's encrypted stores, each once. */
export function encryptedTables(ctx: DbContext): string[] {
  return [...new Set([...ctx.encryptedStores].map((s) => ctx.stores.objectOf(s)))];
}
