// A database file that SQLite finds damaged (cut short, overwritten): told apart from other
// failures by SQLite's own quick check, at opening or at any later read or write, so the user
// hears what happened and what can be done instead of SQLite's words. What the file still
// shows of its unsent changes is read before it is set aside.
import type { DatabaseLoader, Row, SqlHandle } from './connection';
import { UNSENT } from './changeQueue';
import { DbError, messageOf } from './errors';

// SQLite's primary codes for a damaged file: SQLITE_CORRUPT and SQLITE_NOTADB.
const DAMAGE_CODES = /\(code (11|26)\)$/;

export const DAMAGED_DATABASE_TEXT =
  "This computer's copy of your data is damaged and cannot be read.";

export interface UnsentInDamagedFile {
  store: string;
  count: number;
}

export class DamagedDatabaseError extends DbError {
  constructor(
    readonly dbName: string,
    /** What SQLite reported: its quick check's findings, or the failure itself. */
    readonly findings: readonly string[],
    /** Unsent changes per store as far as they could be read; null when none could be. */
    readonly unsent: readonly UnsentInDamagedFile[] | null,
  ) {
    super(DAMAGED_DATABASE_TEXT, 'DB_DAMAGED');
    this.name = 'DamagedDatabaseError';
  }
}

export function isDamagedDatabaseError(err: unknown): err is DamagedDatabaseError {
  return err instanceof DamagedDatabaseError;
}

function looksDamaged(err: unknown): boolean {
  return DAMAGE_CODES.test(messageOf(err));
}

/** SQLite's quick check of the open file: its findings, none when the file is sound. */
async function quickCheck(db: SqlHandle): Promise<string[]> {
  try {
    const rows = await db.select<{ quick_check: string }>('PRAGMA quick_check(20)');
    const findings = rows.map((r) => String(r.quick_check));
    return findings.length === 1 && findings[0] === 'ok' ? [] : findings;
  } catch (err) {
    return [messageOf(err)];
  }
}

async function readUnsent(db: SqlHandle): Promise<UnsentInDamagedFile[] | null> {
  try {
    const rows = await db.select<{ store: string; count: number }>(
      `SELECT store_name AS store, COUNT(*) AS count FROM sync_log WHERE ${UNSENT} GROUP BY store_name ORDER BY store_name`,
    );
    return rows.map((r) => ({ store: String(r.store), count: Number(r.count) }));
  } catch {
    return null;
  }
}

/**
 * The failure of an open, as it should reach the user: a DamagedDatabaseError when SQLite
 * reported damage and its quick check confirms it (or the file could not even be loaded for
 * one), else the failure unchanged.
 */
export async function damageOf(
  err: unknown,
  dbName: string,
  db: SqlHandle | null,
): Promise<unknown> {
  if (!looksDamaged(err)) return err;
  if (!db) return new DamagedDatabaseError(dbName, [messageOf(err)], null);
  const findings = await quickCheck(db);
  if (findings.length === 0) return err;
  return new DamagedDatabaseError(dbName, findings, await readUnsent(db));
}

export type DamageListener = (damage: DamagedDatabaseError) => void;

/**
 * Watches the loaded databases for damage met after their open: a call that fails with SQLite's
 * damage codes is judged by the quick check, and damage it confirms fails the call in words and
 * is told to the listeners, once per open. A failure at opening is judged by the open itself
 * (`damageOf`), which tells its caller.
 */
export class DamageWatch {
  private readonly listeners = new Set<DamageListener>();
  /** Database name of each open connection, from the end of its open to its close. */
  private readonly open = new Map<string, string>();
  private readonly checks = new Map<string, Promise<unknown>>();
  private found: { path: string; damage: DamagedDatabaseError } | null = null;

  /** The damage found in the open database, if any. */
  get damage(): DamagedDatabaseError | null {
    return this.found?.damage ?? null;
  }

  /** Calls `listener` with the damage the open database is found to have; answers its removal. */
  listen(listener: DamageListener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** The connection `path` of `dbName` opened: later damage in it is reported. */
  opened(path: string, dbName: string): void {
    this.open.set(path, dbName);
    this.checks.delete(path);
    this.found = null;
  }

  /** The connection is closed or set aside: what it reported is over. */
  closed(path: string): void {
    this.open.delete(path);
    this.checks.delete(path);
    if (this.found?.path === path) this.found = null;
  }

  /** A loader whose databases fail in words, and report, when a call finds the file damaged. */
  loader(load: DatabaseLoader): DatabaseLoader {
    return async (connection) => this.watched(await load(connection));
  }

  private watched(inner: SqlHandle): SqlHandle {
    const judged = <T>(call: Promise<T>): Promise<T> =>
      call.catch(async (err: unknown) => {
        throw await this.judge(err, inner);
      });
    return {
      path: inner.path,
      execute: (q, v) => judged(inner.execute(q, v)),
      select: <T = Row>(q: string, v?: readonly unknown[]) => judged(inner.select<T>(q, v)),
      executeBatch: (statements, mode) => judged(inner.executeBatch(statements, mode)),
      close: (name) => inner.close(name),
    };
  }

  private async judge(err: unknown, db: SqlHandle): Promise<unknown> {
    const dbName = this.open.get(db.path);
    if (dbName === undefined || !looksDamaged(err)) return err;
    // Calls failing together share one check: it reads the whole file.
    let check = this.checks.get(db.path);
    if (!check) {
      check = damageOf(err, dbName, db);
      this.checks.set(db.path, check);
    }
    const judged = await check;
    if (!isDamagedDatabaseError(judged)) {
      // A sound file: the failure stands as SQLite gave it, and the next one is checked again.
      if (this.checks.get(db.path) === check) this.checks.delete(db.path);
      return err;
    }
    if (!this.found && this.open.get(db.path) === dbName) {
      this.found = { path: db.path, damage: judged };
      for (const listener of [...this.listeners]) listener(judged);
    }
    return judged;
  }
}
