// What the record, queue and key operations need from the database service around them.
import type { Clock } from './clock';
import type { KeyChain } from './keyChain';

export interface Sql {
  execute(
    query: string,
    values?: unknown[],
  ): Promise<{ rowsAffected: number; lastInsertId: unknown }>;
  select<T = Record<string, unknown>>(query: string, values?: unknown[]): Promise<T[]>;
}

export interface RecordContext {
  /** The open connection; fails with "DB not initialised …" when closed, counts as activity. */
  sql(): Sql;
  readonly keys: KeyChain;
  readonly clock: Clock;
  /** Encrypted store names of the open database. */
  encryptedStores(): readonly string[];
  /** Runs `fn` inside BEGIN IMMEDIATE … COMMIT holding the service's exclusive lock. */
  transaction<T>(fn: (tx: Sql) => Promise<T>): Promise<T>;
  /** Tells the change-queue listeners. */
  notifyQueue(store: string | null): void;
  /** The service's log: each part turned into text, joined with blanks. */
  log(...parts: unknown[]): void;
  /** Per-page caches: table columns, and decrypted base records of the view overlay. */
  readonly caches: { columns: Map<string, ReadonlySet<string>>; overlay: Map<string, unknown> };
}

export function isEncryptedStore(ctx: RecordContext, store: string): boolean {
  return ctx.encryptedStores().includes(store);
}
