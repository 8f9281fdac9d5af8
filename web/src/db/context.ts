import { loadDatabase, type DatabaseLoader, type SqlHandle } from './connection';
import { ExclusiveGate } from './exclusiveGate';

export const NOT_INITIALISED = 'DB not initialised — call DB.init() first';

export interface DbLogger {
  warn(message: string): void;
}

/** How a store name finds its table or view (the store map plugs in here). */
export interface StoreResolver {
  /** The store's table or view; the argument itself for an unknown store. */
  tableNameOf(store: string): string;
  /** The store's table or view; fails for an unknown store. */
  objectOf(store: string): string;
}

const IDENTIFIER = /^[A-Za-z_][A-Za-z0-9_]*$/;

/** Until a store map is given, a store is the table or view of its own name. */
export const SAME_NAME_STORES: StoreResolver = {
  tableNameOf: (store) => store,
  objectOf(store) {
    if (!IDENTIFIER.test(store)) throw new Error(`Unknown store: "${store}". Add it to STORE_MAP.`);
    return store;
  },
};

export interface DbOptions {
  load?: DatabaseLoader;
  logger?: DbLogger;
  now?: () => Date;
  stores?: StoreResolver;
  /** Per table, the columns that stay NULL in a row carrying an envelope. */
  sensitiveColumns?: Readonly<Record<string, readonly string[]>>;
}

/**
 * The state one `DB` instance shares between its operation modules. Modules get it at
 * composition time and keep no state of their own outside it (or their own closures).
 */
export interface DbContext {
  handle: SqlHandle | null;
  opening: { readonly name: string; readonly result: Promise<SqlHandle> } | null;
  encryptedStores: ReadonlySet<string>;
  keyVersion: number;
  readonly load: DatabaseLoader;
  readonly logger: DbLogger;
  readonly now: () => Date;
  readonly stores: StoreResolver;
  readonly sensitiveColumns: Readonly<Record<string, readonly string[]>>;
  /** Called on every checked access to the open database (the idle lock re-arms here). */
  readonly accessListeners: Set<() => void>;
  /** The exclusive lock of transactions: every loaded database's calls wait at it. */
  readonly gate: ExclusiveGate;
}

export function createDbContext(options: DbOptions = {}): DbContext {
  const gate = new ExclusiveGate();
  return {
    handle: null,
    opening: null,
    encryptedStores: new Set(),
    keyVersion: 1,
    load: gate.loader(options.load ?? loadDatabase),
    logger: options.logger ?? { warn: (message) => console.warn(message) },
    now: options.now ?? (() => new Date()),
    stores: options.stores ?? SAME_NAME_STORES,
    sensitiveColumns: options.sensitiveColumns ?? {},
    accessListeners: new Set(),
    gate,
  };
}

/** The open handle, or the "not initialised" error. Counts as activity. */
export function requireDb(ctx: DbContext): SqlHandle {
  const handle = ctx.handle;
  if (!handle) throw new Error(NOT_INITIALISED);
  for (const listener of ctx.accessListeners) listener();
  return handle;
}
