// Which queued changes mention the temporary id of another record. Written when a change is
// queued (or its payload replaced), so that giving a record its server id reads and rewrites only
// the changes that mention it: opening every sealed payload of the queue instead costs more with
// every change kept.
import type { Sql } from './connection';
import type { DbContext } from './context';
import { decodeQueued } from './queuePayloads';
import { isTempId } from './queueRules';

/** Ids made here are single words; free text (names, notes) never is one. */
const ID_LIKE = /^[\w-]+$/;
// SQLite's default limit on parameters is 999.
const PARAMS_PER_READ = 500;
const FILLED_KEY = 'sync_log_refs_filled';

function collectStrings(value: unknown, into: Set<string>): void {
  if (typeof value === 'string') {
    if (isTempId(value) && ID_LIKE.test(value)) into.add(value);
  } else if (Array.isArray(value)) {
    for (const v of value) collectStrings(v, into);
  } else if (typeof value === 'object' && value !== null) {
    for (const v of Object.values(value)) collectStrings(v, into);
  }
}

/** The temporary ids of other records that a change's payload holds. */
export function tempIdsIn(payload: unknown, recordId: string): string[] {
  const found = new Set<string>();
  collectStrings(payload, found);
  found.delete(recordId);
  return [...found];
}

/**
 * Records the temporary ids of other records that `payload` holds whole. Only ids of records
 * with queued changes count: a record made here is queued before anything can refer to it, and
 * no text of the payload is kept beside it, as sealed payloads must stay sealed.
 */
export async function indexQueuedRefs(
  sql: Sql,
  changeId: string,
  recordId: string,
  payload: unknown,
): Promise<void> {
  const list = tempIdsIn(payload, recordId);
  for (let at = 0; at < list.length; at += PARAMS_PER_READ) {
    const part = list.slice(at, at + PARAMS_PER_READ);
    const known = await sql.select<{ record_id: string }>(
      `SELECT DISTINCT record_id FROM sync_log WHERE record_id IN (${part.map(() => '?').join(', ')})`,
      part,
    );
    for (const { record_id } of known) {
      await sql.execute('INSERT OR IGNORE INTO sync_log_refs (ref_id, change_id) VALUES (?, ?)', [
        record_id,
        changeId,
      ]);
    }
  }
}

export interface MentioningChange {
  id: string;
  store_name: string;
  record_id: string;
  payload: string;
  status: string;
  failure_kind: string | null;
  /** The temporary id the change mentions. */
  ref_id: string;
}

/**
 * The changes that mention any of `tempIds` outside their own record, as the index knows them:
 * one row per change and id it mentions.
 */
export function changesMentioningAny(
  sql: Sql,
  tempIds: readonly string[],
): Promise<MentioningChange[]> {
  return sql.select<MentioningChange>(
    `SELECT s.id, s.store_name, s.record_id, s.payload, s.status, s.failure_kind, r.ref_id
       FROM sync_log_refs r JOIN sync_log s ON s.id = r.change_id
     WHERE r.ref_id IN (SELECT value FROM json_each(?)) AND s.record_id <> r.ref_id
       AND s.payload IS NOT NULL`,
    [JSON.stringify(tempIds)],
  );
}

/** The ids have their server ids now: nothing mentions them any longer. */
export async function forgetRefs(sql: Sql, tempIds: readonly string[]): Promise<void> {
  await sql.execute('DELETE FROM sync_log_refs WHERE ref_id IN (SELECT value FROM json_each(?))', [
    JSON.stringify(tempIds),
  ]);
}

/** Drops the entries of changes no longer queued. */
export async function pruneRefs(sql: Sql): Promise<void> {
  await sql.execute('DELETE FROM sync_log_refs WHERE change_id NOT IN (SELECT id FROM sync_log)');
}

/**
 * Indexes, once, the changes queued before the index existed. Each payload is opened once here
 * rather than at every re-keying.
 */
export async function indexEarlierChanges(ctx: DbContext): Promise<void> {
  const sql = ctx.sql();
  const [done] = await sql.select<{ value: string | null }>(
    'SELECT value FROM _meta WHERE key = ?',
    [FILLED_KEY],
  );
  if (done?.value === '1') return;
  await ctx.exclusive(async (held) => {
    const rows = await held.select<{ id: string; record_id: string; payload: string }>(
      'SELECT id, record_id, payload FROM sync_log WHERE payload IS NOT NULL',
    );
    for (const row of rows) {
      const value = await decodeQueued(ctx, row.id, row.payload, true);
      await indexQueuedRefs(held, row.id, row.record_id, value);
    }
    await held.execute('INSERT OR REPLACE INTO _meta (key, value) VALUES (?, ?)', [
      FILLED_KEY,
      '1',
    ]);
  });
}
