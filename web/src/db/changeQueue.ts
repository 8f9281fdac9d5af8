// The outgoing change queue (`sync_log`): recording changes, the sender's transitions, the
// back-off of transient failures and the views the Sync Centre shows.
import type { DbContext, QueueListener } from './context';
import type { Sql } from './connection';
import { boundedMap, OPENED_AT_ONCE } from './boundedMap';
import { isoNow } from './clock';
import { decodeQueued, encodeQueued } from './queuePayloads';
import { indexQueuedRefs, pruneRefs } from './queueRefs';
import {
  ATTENTION_RETRIES,
  DEFAULT_DEFER_REASON,
  REMOTE_DELETE_MESSAGE,
  SENT_WINDOW_MS,
  backoffSeconds,
  isTempId,
  mergePayloads,
  serverForm,
  truncateError,
} from './queueRules';
import type { DbRecord } from './rowMapping';

interface ChangeRow {
  id: string;
  store_name: string;
  record_id: string;
  operation: string;
  payload: string | null;
  base_version: number | null;
  base_updated_at: string | null;
  status: string;
  failure_kind: string | null;
  retry_count: number | null;
  sent_count: number | null;
  next_attempt_at: string | null;
  last_error: string | null;
  server_copy: string | null;
  created_at: string;
  synced_at: string | null;
}

export interface Change {
  changeId: string;
  storeName: string;
  recordId: string;
  operation: string;
  payload: unknown;
  baseVersion: number | null;
  baseUpdatedAt: string | null;
  status: string;
  kind: string | null;
  lastError: string | null;
  retryCount: number;
  sentCount: number;
  nextAttemptAt: string | null;
  createdAt: string;
  syncedAt: string | null;
  serverCopy: unknown;
}

const KIND = "COALESCE(failure_kind, 'TRANSIENT')";
const RETRIES = 'COALESCE(retry_count, 0)';
const WAITING = `(status IN ('pending','syncing') OR (status = 'failed' AND ${KIND} = 'TRANSIENT' AND ${RETRIES} < ${ATTENTION_RETRIES}))`;
const ATTENTION = `(status = 'failed' AND (${KIND} IN ('CONFLICT','REJECTED','DELETED') OR ${RETRIES} >= ${ATTENTION_RETRIES}))`;
export const UNSENT = "status IN ('pending','syncing','failed')";

const placeholders = (n: number) => Array.from({ length: n }, () => '?').join(', ');

function ids(list: unknown): string[] {
  if (list === null || list === undefined) return [];
  return (Array.isArray(list) ? list : [list])
    .filter((x) => x !== null && x !== undefined)
    .map(String);
}

/**
 * The server's copy under the names the queued payload uses, so the two compare field by field:
 * the server answers with its own reading names (`studentId`), the payload holds the names it
 * is sent under (`student`).
 */
function inServerForm(store: string, copy: unknown): unknown {
  return copy && typeof copy === 'object' && !Array.isArray(copy)
    ? serverForm(store, copy as Record<string, unknown>)
    : copy;
}

async function toChange(ctx: DbContext, row: ChangeRow): Promise<Change> {
  return {
    changeId: row.id,
    storeName: row.store_name,
    recordId: row.record_id,
    operation: row.operation,
    payload: await decodeQueued(ctx, row.id, row.payload),
    baseVersion: row.base_version,
    baseUpdatedAt: row.base_updated_at,
    status: row.status,
    kind: row.failure_kind,
    lastError: row.last_error,
    retryCount: row.retry_count ?? 0,
    sentCount: row.sent_count ?? 0,
    nextAttemptAt: row.next_attempt_at,
    createdAt: row.created_at,
    syncedAt: row.synced_at,
    serverCopy: await decodeQueued(ctx, row.id, row.server_copy),
  };
}

// Changes a push has read and not yet marked as being sent. A change queued meanwhile must not
// merge into one of them: the push sends the payload it read, and the merged part would be
// marked sent with it without ever leaving this computer. It gets a row of its own instead.
const readForSending = new WeakMap<DbContext, Set<string>>();

function changesReadForSending(ctx: DbContext): Set<string> {
  let read = readForSending.get(ctx);
  if (!read) {
    read = new Set();
    readForSending.set(ctx, read);
  }
  return read;
}

/**
 * Queues a change of record `record` (an 'update' merges into the newest unsent update of the
 * same record, unless a push has read that one). `sql` lets a transaction record its changes
 * inside itself.
 */
export async function recordChange(
  ctx: DbContext,
  sql: Sql,
  store: string,
  recordId: string,
  operation: 'update' | 'delete',
  record: DbRecord | null,
  baseUpdatedAt: string | null,
  notify = true,
): Promise<void> {
  const payload = operation === 'delete' || !record ? null : serverForm(store, record);
  if (operation === 'update' && recordId) {
    const open = await sql.select<ChangeRow>(
      `SELECT * FROM sync_log WHERE store_name = ? AND record_id = ? AND operation = 'update'
         AND status = 'pending' AND COALESCE(sent_count, 0) = 0 ORDER BY created_at DESC LIMIT 1`,
      [store, recordId],
    );
    if (open.length && payload && !changesReadForSending(ctx).has(open[0].id)) {
      const older = await decodeQueued(ctx, open[0].id, open[0].payload, true);
      const merged = mergePayloads(older, payload);
      await sql.execute('UPDATE sync_log SET payload = ? WHERE id = ?', [
        await encodeQueued(ctx, store, open[0].id, merged),
        open[0].id,
      ]);
      await indexQueuedRefs(sql, open[0].id, recordId, merged);
      if (notify) notifyQueue(ctx, store);
      return;
    }
  }
  const changeId = crypto.randomUUID();
  const version = record?.version;
  await sql.execute(
    `INSERT INTO sync_log (id, store_name, record_id, operation, payload, base_version,
       base_updated_at, status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, 'pending', ?)`,
    [
      changeId,
      store,
      recordId,
      operation,
      await encodeQueued(ctx, store, changeId, payload),
      typeof version === 'number' ? version : null,
      baseUpdatedAt,
      isoNow(ctx.clock),
    ],
  );
  await indexQueuedRefs(sql, changeId, recordId, payload);
  if (notify) notifyQueue(ctx, store);
}

/** Marks changes sent and taken by the server; `kind` tells one settled without being sent. */
export async function settleSynced(
  ctx: DbContext,
  sql: Sql,
  changeIds: readonly string[],
  kind: string | null = null,
): Promise<void> {
  if (!changeIds.length) return;
  await sql.execute(
    `UPDATE sync_log SET status = 'synced', synced_at = ?, failure_kind = ?,
       next_attempt_at = NULL, last_error = NULL WHERE id IN (${placeholders(changeIds.length)})`,
    [isoNow(ctx.clock), kind, ...changeIds],
  );
}

/** Calls every queue listener in order; one that throws does not stop the others. */
export function notifyQueue(ctx: DbContext, store: string | null): void {
  for (const l of [...ctx.queueListeners]) {
    try {
      l(store);
    } catch {
      // A listener's failure is its own.
    }
  }
}

export function createChangeQueue(ctx: DbContext) {
  const listeners = ctx.queueListeners;
  const now = () => isoNow(ctx.clock);

  const queue = {
    onQueueChange(listener: QueueListener): () => void {
      listeners.push(listener);
      return () => {
        const i = listeners.indexOf(listener);
        if (i >= 0) listeners.splice(i, 1);
      };
    },

    notify: (store: string | null) => notifyQueue(ctx, store),

    async getPendingChanges(store: string, limit = 50) {
      const at = now();
      // A change waits while an earlier change of the same record is on the wire or waiting out
      // its back-off: sent ahead of it, an edit would reach the server before the record's create.
      const rows = await ctx.sql().select<ChangeRow>(
        `SELECT * FROM sync_log s WHERE store_name = ? AND (status = 'pending' OR (status = 'failed'
           AND ${KIND} = 'TRANSIENT' AND (next_attempt_at IS NULL OR next_attempt_at <= ?)))
           AND NOT EXISTS (SELECT 1 FROM sync_log e WHERE e.store_name = s.store_name
             AND e.record_id = s.record_id
             AND (e.created_at < s.created_at OR (e.created_at = s.created_at AND e.rowid < s.rowid))
             AND (e.status = 'syncing' OR (e.status = 'failed'
               AND COALESCE(e.failure_kind, 'TRANSIENT') = 'TRANSIENT' AND e.next_attempt_at > ?)))
         ORDER BY created_at ASC LIMIT ?`,
        [store, at, at, limit],
      );
      const read = changesReadForSending(ctx);
      for (const row of rows) read.add(row.id);
      // The sealed payloads open side by side, as a page of records does.
      const changes = await boundedMap(rows, (row) => toChange(ctx, row), OPENED_AT_ONCE);
      return changes.map((c) => ({
        changeId: c.changeId,
        storeName: c.storeName,
        recordId: c.recordId,
        operation: c.operation,
        payload: c.payload,
        baseVersion: c.baseVersion,
        baseUpdatedAt: c.baseUpdatedAt,
        status: c.status,
        retryCount: c.retryCount,
        sentCount: c.sentCount,
        createdAt: c.createdAt,
      }));
    },

    async markSyncing(changeIds: unknown): Promise<void> {
      const list = ids(changeIds);
      if (!list.length) return;
      await ctx.sql().execute(
        `UPDATE sync_log SET status = 'syncing', sent_count = COALESCE(sent_count, 0) + 1
         WHERE id IN (${placeholders(list.length)})`,
        list,
      );
      // Marked as sent, they take no merge anyway.
      const read = changesReadForSending(ctx);
      for (const id of list) read.delete(id);
    },

    async markSynced(changeIds: unknown, opts: { kind?: string | null } = {}): Promise<void> {
      const list = ids(changeIds);
      if (!list.length) return;
      await settleSynced(ctx, ctx.sql(), list, opts.kind ?? null);
      queue.notify(null);
    },

    /**
     * Keeps the server's ids of records created here with their changes on the wire, the moment
     * the server answers: a re-keying cut short can then be finished without asking again.
     */
    async recordServerIds(
      store: string,
      mappings: ReadonlyArray<{ tempId: string; realId: string }>,
    ): Promise<void> {
      if (!mappings.length) return;
      await ctx.transaction(async (tx) => {
        for (const { tempId, realId } of mappings) {
          await tx.execute(
            `UPDATE sync_log SET server_id = ? WHERE store_name = ? AND record_id = ?
               AND status = 'syncing'`,
            [realId, store, tempId],
          );
        }
      });
    },

    async markFailed(
      changeIds: unknown,
      message: unknown,
      kind = 'TRANSIENT',
      opts: { serverCopy?: unknown } = {},
    ): Promise<void> {
      const list = ids(changeIds);
      if (!list.length) return;
      const text = truncateError(message);
      // A server copy is sealed and written under the lock, with the key current then.
      await ctx.exclusive(async (sql) => {
        const rows = await sql.select<ChangeRow>(
          `SELECT id, store_name, retry_count FROM sync_log WHERE id IN (${placeholders(list.length)})`,
          list,
        );
        for (const row of rows) {
          const next =
            kind === 'TRANSIENT'
              ? new Date(ctx.clock.now() + backoffSeconds(row.retry_count) * 1000).toISOString()
              : null;
          const copy =
            opts.serverCopy === undefined
              ? undefined
              : await encodeQueued(
                  ctx,
                  row.store_name,
                  row.id,
                  inServerForm(row.store_name, opts.serverCopy),
                );
          await sql.execute(
            `UPDATE sync_log SET status = 'failed', failure_kind = ?, next_attempt_at = ?,
               retry_count = COALESCE(retry_count, 0) + 1, last_error = ?
               ${copy === undefined ? '' : ', server_copy = ?'} WHERE id = ?`,
            [kind, next, text, ...(copy === undefined ? [] : [copy]), row.id],
          );
        }
      });
      queue.notify(null);
    },

    async markDeferred(changeIds: unknown, reason?: string): Promise<void> {
      const list = ids(changeIds);
      if (!list.length) return;
      await ctx.sql().execute(
        `UPDATE sync_log SET status = 'pending', failure_kind = 'DEFERRED', last_error = ?
         WHERE id IN (${placeholders(list.length)})`,
        [truncateError(reason ?? DEFAULT_DEFER_REASON), ...list],
      );
    },

    async mergeQueuedChanges(changeId: string, payload: unknown, otherIds: unknown): Promise<void> {
      if (payload !== undefined) {
        await ctx.exclusive(async (sql) => {
          const rows = await sql.select<ChangeRow>(
            'SELECT store_name, record_id FROM sync_log WHERE id = ?',
            [changeId],
          );
          const store = rows[0]?.store_name ?? '';
          await sql.execute('UPDATE sync_log SET payload = ? WHERE id = ?', [
            await encodeQueued(ctx, store, changeId, payload),
            changeId,
          ]);
          await indexQueuedRefs(sql, changeId, rows[0]?.record_id ?? '', payload);
        });
      }
      await queue.markSynced(otherIds, { kind: 'MERGED' });
    },

    /**
     * When the next change of `store` that failed on the way comes out of its back-off: the
     * earliest retry time still ahead, or null when none waits. The sender runs the store then,
     * rather than leaving the change to the next pass.
     */
    async getNextRetryAt(store: string): Promise<string | null> {
      const [row] = await ctx.sql().select<{ at: string | null }>(
        `SELECT MIN(next_attempt_at) AS at FROM sync_log WHERE store_name = ? AND status = 'failed'
           AND ${KIND} = 'TRANSIENT' AND next_attempt_at IS NOT NULL AND next_attempt_at > ?`,
        [store, now()],
      );
      return row?.at ?? null;
    },

    async getUnsentRecordIds(store: string): Promise<Set<string>> {
      const rows = await ctx.sql().select<{
        record_id: string;
      }>(`SELECT DISTINCT record_id FROM sync_log WHERE store_name = ? AND ${UNSENT}`, [store]);
      return new Set(rows.map((r) => r.record_id));
    },

    /**
     * Records created here whose create went out and got no answer (lost on the way back, still
     * on the wire, or cut off by the application closing): the server may hold them already,
     * under an id not known here yet. A deferred create was answered: the server took nothing.
     */
    async getUnansweredCreates(store: string): Promise<Set<string>> {
      const rows = await ctx.sql().select<{ record_id: string }>(
        `SELECT DISTINCT record_id FROM sync_log WHERE store_name = ? AND COALESCE(sent_count, 0) > 0
           AND (status = 'syncing' OR (status = 'failed' AND ${KIND} = 'TRANSIENT')
             OR (status = 'pending' AND COALESCE(failure_kind, '') <> 'DEFERRED'))`,
        [store],
      );
      return new Set(rows.map((r) => r.record_id).filter((id) => isTempId(id)));
    },

    /**
     * Of `recordIds`, the records whose changes here wait for the user (the server refused
     * them) with none of their changes still on the way.
     */
    async waitingForUser(recordIds: readonly string[]): Promise<Set<string>> {
      if (recordIds.length === 0) return new Set();
      const rows = await ctx.sql().select<{ record_id: string }>(
        `SELECT DISTINCT record_id FROM sync_log
           WHERE record_id IN (SELECT value FROM json_each(?)) AND ${ATTENTION}
             AND record_id NOT IN (SELECT record_id FROM sync_log WHERE ${WAITING})`,
        [JSON.stringify(recordIds)],
      );
      return new Set(rows.map((r) => r.record_id));
    },

    async cancelUnsentTempRecord(store: string, recordId: string): Promise<boolean> {
      const rows = await ctx.sql().select<ChangeRow>(
        `SELECT id, sent_count, status, failure_kind FROM sync_log
             WHERE store_name = ? AND record_id = ? AND ${UNSENT}`,
        [store, recordId],
      );
      // A change the server answered with a refusal took nothing there: only a change that may
      // have reached it (no answer yet, or lost) keeps the record to be deleted on the server.
      const mayHaveLanded = (r: ChangeRow) =>
        (r.sent_count ?? 0) > 0 &&
        !(r.status === 'failed' && (r.failure_kind ?? 'TRANSIENT') !== 'TRANSIENT');
      if (rows.some(mayHaveLanded)) return false;
      await queue.markSynced(
        rows.map((r) => r.id),
        { kind: 'CANCELLED' },
      );
      return true;
    },

    async getSyncQueue(
      view: 'waiting' | 'attention' | 'sent' = 'waiting',
      limit = 200,
    ): Promise<Change[]> {
      let where: string;
      let order: string;
      const params: unknown[] = [];
      if (view === 'attention') {
        where = ATTENTION;
        order = 'created_at DESC';
      } else if (view === 'sent') {
        where = "status = 'synced' AND COALESCE(synced_at, created_at) >= ?";
        params.push(new Date(ctx.clock.now() - SENT_WINDOW_MS).toISOString());
        order = 'COALESCE(synced_at, created_at) DESC';
      } else {
        where = WAITING;
        order = 'created_at ASC';
      }
      const rows = await ctx
        .sql()
        .select<ChangeRow>(`SELECT * FROM sync_log WHERE ${where} ORDER BY ${order} LIMIT ?`, [
          ...params,
          limit,
        ]);
      const out: Change[] = [];
      for (const row of rows) out.push(await toChange(ctx, row));
      return out;
    },

    async getSyncQueueCounts() {
      const sql = ctx.sql();
      const [w] = await sql.select<{ n: number; oldest: string | null }>(
        `SELECT COUNT(*) AS n, MIN(created_at) AS oldest FROM sync_log WHERE ${WAITING}`,
      );
      const [a] = await sql.select<{ n: number }>(
        `SELECT COUNT(*) AS n FROM sync_log WHERE ${ATTENTION}`,
      );
      return { waiting: w.n, oldestWaiting: w.oldest ?? null, attention: a.n };
    },

    async requeueChange(
      changeId: string,
      fields: {
        payload?: unknown;
        baseVersion?: number | null;
        baseUpdatedAt?: string | null;
      } = {},
    ): Promise<void> {
      const sets = [
        "status = 'pending'",
        'failure_kind = NULL',
        'next_attempt_at = NULL',
        'last_error = NULL',
        'retry_count = 0',
      ];
      const params: unknown[] = [];
      if (fields.baseVersion !== undefined) {
        sets.push('base_version = ?');
        params.push(fields.baseVersion);
      }
      if (fields.baseUpdatedAt !== undefined) {
        sets.push('base_updated_at = ?');
        params.push(fields.baseUpdatedAt);
      }
      await ctx.exclusive(async (sql) => {
        let recordId: string | null = null;
        if (fields.payload !== undefined) {
          const rows = await sql.select<ChangeRow>(
            'SELECT store_name, record_id FROM sync_log WHERE id = ?',
            [changeId],
          );
          recordId = rows[0]?.record_id ?? null;
          sets.push('payload = ?');
          params.push(await encodeQueued(ctx, rows[0]?.store_name ?? '', changeId, fields.payload));
        }
        await sql.execute(`UPDATE sync_log SET ${sets.join(', ')} WHERE id = ?`, [
          ...params,
          changeId,
        ]);
        if (recordId !== null) await indexQueuedRefs(sql, changeId, recordId, fields.payload);
      });
      queue.notify(null);
    },

    async requeueAsNewRecord(changeId: string): Promise<string | null> {
      const newId = `local_${crypto.randomUUID()}`;
      const store = await ctx.exclusive(async (sql) => {
        const [row] = await sql.select<ChangeRow>('SELECT * FROM sync_log WHERE id = ?', [
          changeId,
        ]);
        if (!row) return null;
        const old = await decodeQueued(ctx, row.id, row.payload, true);
        let payload: Record<string, unknown> | null = null;
        if (old && typeof old === 'object' && !Array.isArray(old)) {
          payload = { ...(old as Record<string, unknown>) };
          delete payload.id;
          delete payload._id;
          delete payload.version;
        }
        await sql.execute(
          `UPDATE sync_log SET record_id = ?, operation = 'create', payload = ?, base_version = NULL,
             base_updated_at = NULL, status = 'pending', failure_kind = NULL, next_attempt_at = NULL,
             last_error = NULL, retry_count = 0, sent_count = 0 WHERE id = ?`,
          [newId, await encodeQueued(ctx, row.store_name, row.id, payload), changeId],
        );
        await indexQueuedRefs(sql, changeId, newId, payload);
        return row.store_name;
      });
      if (store === null) return null;
      queue.notify(store);
      return newId;
    },

    async discardFailedChange(changeId: string): Promise<void> {
      const rows = await ctx
        .sql()
        .select<ChangeRow>("SELECT * FROM sync_log WHERE id = ? AND status = 'failed'", [changeId]);
      if (!rows.length) return;
      const row = rows[0];
      await ctx
        .sql()
        .execute("DELETE FROM sync_log WHERE id = ? AND status = 'failed'", [changeId]);
      await ctx.sql().execute('DELETE FROM sync_log_refs WHERE change_id = ?', [changeId]);
      if (isTempId(row.record_id) && row.operation !== 'delete') {
        // A record made here (its changes go out as its create) and refused by the server:
        // discarding that leaves nothing to send, and a kept row would stand in for the
        // server's copy of it (the next full pull would skip that as a duplicate).
        try {
          await ctx
            .sql()
            .execute(`DELETE FROM ${ctx.stores.objectOf(row.store_name)} WHERE id = ?`, [
              row.record_id,
            ]);
          await ctx
            .sql()
            .execute(
              "DELETE FROM sync_log WHERE store_name = ? AND record_id = ? AND status != 'synced'",
              [row.store_name, row.record_id],
            );
          await pruneRefs(ctx.sql());
        } catch {
          // The record may be gone or its store unknown: the change is discarded either way.
        }
      } else if (!isTempId(row.record_id)) {
        try {
          await ctx
            .sql()
            .execute(
              `UPDATE ${ctx.stores.objectOf(row.store_name)} SET is_dirty = 0 WHERE id = ?`,
              [row.record_id],
            );
        } catch {
          // The record may be gone or its store unknown: the change is discarded either way.
        }
      }
      queue.notify(row.store_name);
    },

    async purgeSyncLog(ageMs = SENT_WINDOW_MS): Promise<{ purged: number }> {
      const cutoff = new Date(ctx.clock.now() - ageMs).toISOString();
      const r = await ctx
        .sql()
        .execute(
          "DELETE FROM sync_log WHERE status = 'synced' AND COALESCE(synced_at, created_at) < ?",
          [cutoff],
        );
      if (r.rowsAffected > 0) await pruneRefs(ctx.sql());
      return { purged: r.rowsAffected };
    },

    async getPendingForViewer(limit = 100) {
      const rows = await ctx.sql().select<ChangeRow>(
        `SELECT id, store_name, record_id, operation, retry_count, created_at FROM sync_log
         WHERE status IN ('pending','syncing') ORDER BY created_at ASC LIMIT ?`,
        [limit],
      );
      return rows.map((r) => ({
        changeId: r.id,
        storeName: r.store_name,
        recordId: r.record_id,
        operation: r.operation,
        retryCount: r.retry_count ?? 0,
        createdAt: r.created_at,
      }));
    },

    async getSyncErrors(limit = 100) {
      const rows = await ctx.sql().select<ChangeRow>(
        `SELECT id, store_name, record_id, operation, last_error, retry_count, created_at
         FROM sync_log WHERE status = 'failed' ORDER BY created_at DESC LIMIT ?`,
        [limit],
      );
      return rows.map((r) => ({
        changeId: r.id,
        storeName: r.store_name,
        recordId: r.record_id,
        operation: r.operation,
        lastError: r.last_error,
        retryCount: r.retry_count ?? 0,
        createdAt: r.created_at,
      }));
    },

    async hasPendingChanges(): Promise<boolean> {
      const rows = await ctx.sql().select(`SELECT 1 AS x FROM sync_log WHERE ${UNSENT} LIMIT 1`);
      return rows.length > 0;
    },

    /** Settles the changes of removed records (see `removeMany`). */
    async settleRemoved(store: string, recordIds: string[], remoteDelete: boolean): Promise<void> {
      const sql = ctx.sql();
      const ph = placeholders(recordIds.length);
      try {
        if (remoteDelete) {
          // The server removed these records: unsent edits can no longer land; deletes are done.
          await sql.execute(
            `UPDATE sync_log SET status = 'failed', failure_kind = 'DELETED', next_attempt_at = NULL,
               last_error = ? WHERE record_id IN (${ph}) AND operation != 'delete' AND ${UNSENT}`,
            [REMOTE_DELETE_MESSAGE, ...recordIds],
          );
          // A delete still waiting to go out is done; one the server refused stays the user's
          // to read: a refused change is never marked taken.
          await sql.execute(
            `UPDATE sync_log SET status = 'synced', synced_at = ? WHERE record_id IN (${ph})
               AND operation = 'delete' AND ${WAITING}`,
            [now(), ...recordIds],
          );
        } else {
          // Only this store's changes: another store may hold a record with the same id.
          await sql.execute(
            `UPDATE sync_log SET status = 'synced' WHERE store_name = ? AND record_id IN (${ph})`,
            [store, ...recordIds],
          );
        }
      } catch {
        // The rows are gone already; a queue that could not be settled is retried by the sender.
      }
    },
  };
  return queue;
}
