// The service's exclusive lock. A transaction holds it from BEGIN to COMMIT; every statement
// that does not belong to the transaction waits at the gate, so nothing slips into the open
// transaction on the shared connection (and nothing is rolled back with it).
import type { Sql } from './recordContext';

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

  /** A connection whose every statement first waits at the gate. */
  guard(inner: () => Sql): Sql {
    return {
      execute: (q, v) => this.after(() => inner().execute(q, v)),
      select: <T>(q: string, v?: unknown[]) => this.after(() => inner().select<T>(q, v)),
    };
  }
}

/** BEGIN IMMEDIATE … COMMIT around `fn`, ROLLBACK on any failure. */
export async function runTransaction<T>(
  gate: ExclusiveGate,
  raw: Sql,
  fn: (tx: Sql) => Promise<T>,
): Promise<T> {
  return gate.hold(async () => {
    await raw.execute('BEGIN IMMEDIATE');
    try {
      const result = await fn(raw);
      await raw.execute('COMMIT');
      return result;
    } catch (err) {
      try {
        await raw.execute('ROLLBACK');
      } catch {
        // The transaction may already be gone (for example after a failed COMMIT).
      }
      throw err;
    }
  });
}
