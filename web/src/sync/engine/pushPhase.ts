// The push half of a store's run: sends the store's queued changes, settles each by the server's
// answer, and moves records created here to the ids the server gave them.
import { isTempId } from '../../db/queueRules';
import { tempIdsIn } from '../../db/queueRefs';
import { coalesceChanges } from './coalesce';
import { dataOf, errorMessage, logFailure, rethrowIfLocked } from './engineErrors';
import type { PhaseContext } from './phaseContext';
import type { ConflictEntry } from './syncEvents';
import type { ConflictKind, QueuedChange, SyncConfigEntry } from './types';

const DEFAULT_REASONS: Record<ConflictKind, string> = {
  CONFLICT: 'Someone else changed this record first. Your change was not applied.',
  REJECTED: 'The server refused this change.',
  DELETED: 'This record was deleted on another computer.',
  DEFERRED: 'Waiting for a related record to reach the server first.',
};

class PushFailure extends Error {}

const UNMAPPED_REASON = "Waiting to take the server's id for this record.";

export async function pushPhase(
  ctx: PhaseContext,
  store: string,
  entry: SyncConfigEntry,
): Promise<{ pushed: number; followUps: Set<string> }> {
  const followUps = new Set<string>();
  if (!entry.syncMutation) return { pushed: 0, followUps };

  let toSend: QueuedChange[];
  try {
    const pending = await ctx.db.getPendingChanges(store, ctx.pageSize);
    if (pending.length === 0) return { pushed: 0, followUps };
    const plan = coalesceChanges(pending);
    for (const recordId of plan.cancelTempRecords)
      await ctx.db.cancelUnsentTempRecord(store, recordId);
    for (const merge of plan.merges)
      await ctx.db.mergeQueuedChanges(merge.changeId, merge.payload, merge.others);
    toSend = plan.toSend;
  } catch (err) {
    logFailure(`[SyncEngine] getPendingChanges("${store}") failed:`, console.warn)(err);
    return { pushed: 0, followUps };
  }
  if (toSend.length === 0) return { pushed: 0, followUps };

  const changeIds = toSend.map((c) => c.changeId);
  try {
    await ctx.db.markSyncing(changeIds);
    // The push reads the answer's errors and per-change results itself.
    const response = await ctx.client.mutate({
      mutation: entry.syncMutation,
      variables: {
        input: { storeName: store, changes: toSend.map(wireChange), auth: ctx.auth },
      },
      fetchPolicy: 'no-cache',
    });
    const data = dataOf(response);
    const result = Object.values(data)[0] as SyncResultShape | null | undefined;
    // Believe the answer only for what it says: without a result, or with success false and
    // nothing said per change, nothing was accepted.
    if (!result || typeof result !== 'object')
      throw new PushFailure('The server sent no sync result.');
    const conflicts = Array.isArray(result.conflicts) ? result.conflicts : [];
    if (result.success === false && conflicts.length === 0)
      throw new PushFailure('The server did not accept the changes.');

    const byRecord = new Map<string, SyncConflictShape>();
    for (const c of conflicts) if (c && c.id != null) byRecord.set(String(c.id), c);
    const mappings = (Array.isArray(result.idMappings) ? result.idMappings : []).flatMap((m) =>
      m?.tempId && m?.realId ? [{ tempId: String(m.tempId), realId: String(m.realId) }] : [],
    );
    // "success: false" says only that not every change was taken: a change the answer lists as
    // synced was taken all the same. Counted as unconfirmed, it would go again and again beside
    // the ones refused, its server answering it from memory each time, while the record's
    // later edits waited behind it.
    const synced = new Set((Array.isArray(result.syncedIds) ? result.syncedIds : []).map(String));
    const serverIdOf = new Map(mappings.map((m) => [m.tempId, m.realId]));
    const confirmed = (change: QueuedChange) =>
      result.success !== false ||
      synced.has(String(change.recordId)) ||
      synced.has(serverIdOf.get(String(change.recordId)) ?? '');

    const accepted: QueuedChange[] = [];
    const unanswered: QueuedChange[] = [];
    const buckets: Record<ConflictKind, ConflictEntry[]> = {
      CONFLICT: [],
      REJECTED: [],
      DELETED: [],
      DEFERRED: [],
    };
    for (const change of toSend) {
      const c = byRecord.get(String(change.recordId));
      if (!c) {
        (confirmed(change) ? accepted : unanswered).push(change);
        continue;
      }
      const kind = conflictKindOf(c);
      const item: ConflictEntry = {
        changeId: change.changeId,
        recordId: change.recordId,
        reason: c.reason ?? '',
        kind,
      };
      if (c.serverVersion) item.serverVersion = c.serverVersion;
      buckets[kind].push(item);
    }

    // A create is marked sent only together with its record's move to the server id: sent
    // while the record keeps its temporary id, it would never take the id after a crash here.
    const takenWith = (tempId: string) =>
      accepted.filter((c) => c.recordId === tempId).map((c) => c.changeId);
    const awaitingId = new Set(mappings.map((m) => m.tempId));
    await ctx.db.recordServerIds(
      store,
      mappings.filter((m) => takenWith(m.tempId).length > 0),
    );
    const settled = accepted.filter((c) => !awaitingId.has(c.recordId));
    if (settled.length > 0) await ctx.db.markSynced(settled.map((c) => c.changeId));
    if (unanswered.length > 0)
      await ctx.db.markFailed(
        unanswered.map((c) => c.changeId),
        'The server did not confirm this change.',
        'TRANSIENT',
      );
    await refuseBehindRefused(ctx, toSend, buckets);
    if (buckets.DEFERRED.length > 0) {
      await ctx.db.markDeferred(
        buckets.DEFERRED.map((d) => d.changeId),
        buckets.DEFERRED[0].reason || DEFAULT_REASONS.DEFERRED,
      );
    }
    const conflictList: ConflictEntry[] = [];
    for (const kind of ['CONFLICT', 'REJECTED', 'DELETED'] as const) {
      for (const item of buckets[kind]) {
        const reason = item.reason || DEFAULT_REASONS[kind];
        await ctx.db.markFailed([item.changeId], reason, kind, {
          serverCopy: item.serverVersion ?? null,
        });
        conflictList.push({ ...item, reason });
      }
    }
    const serverIds = accepted.map((c) => c.recordId).filter((id) => !isTempId(id));
    if (serverIds.length > 0) {
      await ctx.db
        .clearDirty(store, serverIds)
        .catch(logFailure(`[SyncEngine] clearDirty("${store}") failed:`));
    }
    if (conflictList.length > 0)
      ctx.emitter.emit('syncConflict', {
        store,
        count: conflictList.length,
        conflicts: conflictList,
      });

    // Matched by either id: a resend after an earlier replay already carries the server id.
    const replayedCreate = mappings.some((m) =>
      toSend.some((c) => c.sentCount > 0 && (c.recordId === m.tempId || c.recordId === m.realId)),
    );
    if (mappings.length > 0) {
      try {
        // The answer's records move together, in one transaction.
        const stores = await ctx.db.replaceTempIds(
          store,
          mappings.map((m) => ({
            tempId: m.tempId,
            serverId: m.realId,
            synced: takenWith(m.tempId),
          })),
        );
        for (const s of stores ?? []) followUps.add(s);
        for (const m of mappings)
          ctx.emitter.emit('idReplaced', { store, tempId: m.tempId, realId: m.realId });
      } catch (err) {
        // Left synced under their temporary ids, the records would never take the server's ids
        // (a lock that went off meanwhile, say), and their pulled copies would clash with them:
        // the creates go out again, and the server answers them with the same ids.
        await ctx.db
          .markDeferred(
            mappings.flatMap((m) => takenWith(m.tempId)),
            UNMAPPED_REASON,
          )
          .catch(logFailure(`[SyncEngine] could not send the creates of "${store}" again:`));
        logFailure(
          `[SyncEngine] replaceTempIds(${mappings.map((m) => `${m.tempId} → ${m.realId}`).join(', ')}) failed:`,
        )(err);
      }
    }
    // The answer to a create whose first answer was lost is given as it was then: the server's
    // record may have been edited or deleted since, and the pulls in between went past it
    // while the local copy waited under its temporary id. Pull the store in full to catch up.
    if (replayedCreate) {
      await ctx.db
        .setMeta(`lastSync_${store}`, null)
        .catch(logFailure('[SyncEngine] _saveLastSync failed:'));
    }
    return { pushed: accepted.length, followUps };
  } catch (err) {
    rethrowIfLocked(err);
    const message = errorMessage(err);
    await ctx.db
      .markFailed(changeIds, message, 'TRANSIENT')
      .catch(logFailure(`[SyncEngine] could not record the failed push for "${store}":`));
    ctx.emitter.emit('syncPushError', { store, error: message, count: changeIds.length });
    console.error(`[SyncEngine] Push failed for "${store}":`, message);
    return { pushed: 0, followUps };
  }
}

const BEHIND_REFUSED_REASON =
  'This change needs a record made on this computer that the server refused. Settle that change first, then send this one again.';

/**
 * A change the server put off until a record made here reaches it, where that record's own
 * change was refused and waits for the user: put off, it would go out on every pass and never
 * be taken, said to be on its way. It waits for the user beside the refused one instead.
 */
async function refuseBehindRefused(
  ctx: PhaseContext,
  sent: readonly QueuedChange[],
  buckets: Record<ConflictKind, ConflictEntry[]>,
): Promise<void> {
  if (buckets.DEFERRED.length === 0) return;
  const byId = new Map(sent.map((c) => [c.changeId, c]));
  const needs = new Map(
    buckets.DEFERRED.map((d) => {
      const change = byId.get(d.changeId);
      return [d.changeId, change ? tempIdsIn(change.payload, String(change.recordId)) : []];
    }),
  );
  const refused = await ctx.db.waitingForUser([...new Set([...needs.values()].flat())]);
  if (refused.size === 0) return;
  const behind = buckets.DEFERRED.filter((d) =>
    needs.get(d.changeId)!.some((id) => refused.has(id)),
  );
  buckets.DEFERRED = buckets.DEFERRED.filter((d) => !behind.includes(d));
  for (const d of behind) buckets.REJECTED.push({ ...d, reason: BEHIND_REFUSED_REASON });
}

interface SyncConflictShape {
  id?: string | null;
  kind?: string | null;
  reason?: string | null;
  serverVersion?: Record<string, unknown> | null;
}

interface SyncResultShape {
  success?: boolean | null;
  syncedIds?: Array<string | null> | null;
  conflicts?: SyncConflictShape[] | null;
  idMappings?: Array<{ tempId?: string | null; realId?: string | null }> | null;
}

function conflictKindOf(c: SyncConflictShape): ConflictKind {
  const kind = c.kind ?? (c.reason ? 'REJECTED' : 'CONFLICT');
  return kind === 'CONFLICT' || kind === 'DELETED' || kind === 'DEFERRED' || kind === 'REJECTED'
    ? kind
    : 'REJECTED';
}

/** One queued change in the wire form of the push input. */
export function wireChange(change: QueuedChange): Record<string, unknown> {
  const temp = isTempId(change.recordId);
  const out: Record<string, unknown> = {
    changeId: change.changeId,
    id: temp ? null : change.recordId,
    operation: change.operation,
    baseVersion: change.baseVersion ?? null,
  };
  if (temp) out.tempId = change.recordId;
  if (change.baseUpdatedAt != null) out.baseUpdatedAt = change.baseUpdatedAt;
  if (change.payload && typeof change.payload === 'object') {
    const data: Record<string, unknown> = { ...(change.payload as Record<string, unknown>) };
    if (temp) {
      delete data.id;
      delete data._id;
    }
    if (data.updatedAt !== undefined) out.updatedAt = data.updatedAt;
    out.data = data;
  }
  return out;
}
