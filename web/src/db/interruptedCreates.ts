// Records created here whose re-keying was cut short (the application closed or crashed between
// the server's answer and the end of the bookkeeping). Finished before any pull: a pulled server
// copy meeting the record still under its temporary id would clash with it.
import type { DbContext } from './context';
import { notifyQueue } from './changeQueue';
import { indexEarlierChanges } from './queueRefs';
import { isTempId } from './queueRules';
import { replaceTempIds, type TempIdMove } from './tempIds';

interface Interrupted {
  id: string;
  store_name: string;
  record_id: string;
  server_id: string | null;
  status: string;
}

/** Kinds of a settled change that never went out as itself. */
const SETTLED_UNSENT = "('CANCELLED', 'MERGED')";

export interface ResumeOutcome {
  /** Records moved to the server id kept for them. */
  rekeyed: number;
  /** Changes taken by the server whose answer is not known here: sent again, the server names it. */
  resent: number;
}

export async function resumeInterruptedCreates(ctx: DbContext): Promise<ResumeOutcome> {
  await indexEarlierChanges(ctx);
  const rows = (
    await ctx.sql().select<Interrupted>(
      `SELECT id, store_name, record_id, server_id, status FROM sync_log
       WHERE server_id IS NOT NULL
          OR (status = 'synced' AND COALESCE(sent_count, 0) > 0 AND operation <> 'delete'
            AND COALESCE(failure_kind, '') NOT IN ${SETTLED_UNSENT})`,
    )
  ).filter((r) => isTempId(r.record_id));

  const mapped = new Map<
    string,
    { store: string; tempId: string; serverId: string; ids: string[] }
  >();
  const unknown: string[] = [];
  for (const row of rows) {
    if (row.server_id && !isTempId(row.server_id)) {
      const key = `${row.store_name}\u0000${row.record_id}`;
      let entry = mapped.get(key);
      if (!entry) {
        entry = { store: row.store_name, tempId: row.record_id, serverId: row.server_id, ids: [] };
        mapped.set(key, entry);
      }
      entry.ids.push(row.id);
    } else if (row.status === 'synced') {
      unknown.push(row.id);
    }
  }
  const byStore = new Map<string, TempIdMove[]>();
  for (const { store, tempId, serverId, ids } of mapped.values()) {
    const moves = byStore.get(store) ?? [];
    moves.push({ tempId, serverId, synced: ids });
    byStore.set(store, moves);
  }
  for (const [store, moves] of byStore) await replaceTempIds(ctx, store, moves);
  if (unknown.length) {
    // The server answers a change it has taken as it did the first time, with the record's id;
    // until then the record's pulled copy waits, as for any create whose answer was lost.
    await ctx.transaction(async (tx) => {
      for (const id of unknown) {
        await tx.execute(
          `UPDATE sync_log SET status = 'pending', failure_kind = NULL, next_attempt_at = NULL,
             last_error = NULL, synced_at = NULL WHERE id = ?`,
          [id],
        );
      }
    });
    notifyQueue(ctx, null);
  }
  return { rekeyed: mapped.size, resent: unknown.length };
}
