// A database file that SQLite finds damaged (cut short, overwritten): told apart from other
// failures at opening by SQLite's own quick check, so the user hears what happened and what
// can be done instead of SQLite's words. What the file still shows of its unsent changes is
// read before it is set aside.
import type { SqlHandle } from './connection';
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
