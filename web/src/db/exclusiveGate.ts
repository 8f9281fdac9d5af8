// The service's exclusive lock. A transaction holds it from BEGIN to COMMIT; every statement
// that does not belong to the transaction waits at the gate, so nothing slips into the open
// transaction on the shared connection (and nothing is rolled back with it).
import type { DatabaseLoader, Row, Sql, SqlHandle } from './connection';

export interface GatedHandle extends SqlHandle {
  /** The same database without the gate: only the transaction holding the lock uses it. */
  readonly raw: SqlHandle;
}

export function rawOf(handle: SqlHandle): SqlHandle {
  return (handle as Partial<GatedHandle>).raw ?? handle;
}

export class ExclusiveGate {
  private held: Promise<void> | null = null;

  /**
   * Runs `fn` once no transaction holds the lock. The check and the call happen in one
   * synchronous step, so no transaction can begin in between.
   */
  private after<T>(fn: () => Promise<T>): Promise<T> {
    if (!this.held) return fn();
    return (async () => {
      while (this.held) await this.held;
      return fn();
    })();
  }

  /** Runs `fn` holding the lock; transactions queue behind each other. */
  async hold<T>(fn: () => Promise<T>): Promise<T> {
    while (this.held) await this.held;
    let release!: () => void;
    this.held = new Promise<void>((r) => (release = r));
    try {
      return await fn();
    } finally {
      this.held = null;
      release();
    }
  }

  /** A loaded database whose every call first waits at the gate; `raw` bypasses it. */
  handle(inner: SqlHandle): GatedHandle {
    return {
      path: inner.path,
      raw: inner,
      execute: (q, v) => this.after(() => inner.execute(q, v)),
      select: <T = Row>(q: string, v?: readonly unknown[]) =>
        this.after(() => inner.select<T>(q, v)),
      executeBatch: (statements, mode) => this.after(() => inner.executeBatch(statements, mode)),
      close: (name) => this.after(() => inner.close(name)),
    };
  }

  /** A loader whose databases come back gated. */
  loader(load: DatabaseLoader): DatabaseLoader {
    return async (connection) => this.handle(await load(connection));
  }
}

/**
 * BEGIN IMMEDIATE … COMMIT around `fn`, ROLLBACK on any failure. `afterCommit` runs after a
 * successful COMMIT while the lock is still held, so no waiting statement runs before it.
 */
export async function runTransaction<T>(
  gate: ExclusiveGate,
  raw: Sql,
  fn: (tx: Sql) => Promise<T>,
  afterCommit?: (result: T) => void,
): Promise<T> {
  return gate.hold(async () => {
    await raw.execute('BEGIN IMMEDIATE');
    let result: T;
    try {
      result = await fn(raw);
      await raw.execute('COMMIT');
    } catch (err) {
      try {
        await raw.execute('ROLLBACK');
      } catch {
        // The transaction may already be gone (for example after a failed COMMIT).
      }
      throw err;
    }
    afterCommit?.(result);
    return result;
  });
}
