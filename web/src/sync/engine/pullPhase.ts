// The pull half of a store's run: brings the server's changes page by page and merges them into
// the local store without queueing, keeping what was changed here and not sent yet.
import { isTempId } from '../../db/queueRules';
import { Kind } from 'graphql';
import { JSON_ITEM_PULLS } from '@tvh/common/stores/storeOperations';
import { errorMessage, dataOf, logFailure, rethrowIfLocked } from './engineErrors';
import { LocalCopies } from './localCopies';
import { isDirty, mergeStrategyOf, takeServerCopy } from './mergeDecision';
import type { PhaseContext } from './phaseContext';
import { PulledPageWriter } from './pulledPageWriter';
import type { PassResult } from './syncEvents';
import type { SyncConfigEntry, SyncRecord } from './types';
import { unstoredRecord, type UnstoredRecord } from './unstoredRecords';

/** Records per write of a pull, as far as whole pages allow: pages arriving during a write wait
 *  for the next one, up to this many. */
const PULL_WRITE_BATCH = 250;
/** Records merged and waiting at which the pull waits for a write to land: a few batches, so
 *  the next pages are asked for and merged while a write's last statements and commit run. */
const PULL_BACKLOG = 3 * PULL_WRITE_BATCH;
/** Temporary ids of records made here; one the server does not know and no change waits for is
 *  left over from a create that never went out. */
const ORPHAN_PREFIX = 'local_';
/** Meta key of a store's records kept past a full pull for their unsent changes alone. */
const UNLISTED_PREFIX = 'unlistedKept_';

/**
 * @param continuing the store's last pass stopped at the page cap with more to come: this pass
 *   goes on with that download
 */
export async function pullPhase(
  ctx: PhaseContext,
  store: string,
  entry: SyncConfigEntry,
  pushed: number,
  continuing = false,
): Promise<PassResult> {
  const since = await ctx.db.getMeta(`lastSync_${store}`).catch(() => null);
  const fullPull = !since;
  const request = (cursor: string | null) =>
    ctx.client.query({
      query: entry.syncQuery!,
      variables: {
        input: {
          storeName: store,
          since: since || null,
          cursor,
          limit: ctx.pageSize,
          auth: ctx.auth,
        },
      },
      fetchPolicy: 'no-cache',
    });
  let local: LocalCopies;
  try {
    const sql = () => ctx.db._getDb();
    local = fullPull
      ? await LocalCopies.whole(ctx.db, sql, store)
      : continuing
        ? await LocalCopies.stamped(ctx.db, sql, store)
        : LocalCopies.onDemand(ctx.db, sql, store);
  } catch (err) {
    logFailure(`[SyncEngine] getAll("${store}") failed:`)(err);
    // Without the local copy nothing can be merged safely: the pass fails and is retried.
    throw err;
  }
  // The first page is asked for before the rest of what the merge reads here, so the server
  // answers it meanwhile; each next page as soon as its cursor is known, so the server answers
  // it while this page is merged and written. A pull that stops early leaves that answer unread.
  let ahead: ReturnType<typeof request> | null = request(null);
  ahead.catch(() => undefined);

  const strategy = mergeStrategyOf(store);
  const unstorable = await ctx.storable.forStore(store);
  const fit = carriesWholeRecords(entry) ? await ctx.storable.fitterFor(store) : null;
  const seen = new Set<string>();
  // What the queue says about records missing here, read once the first page brings one: a
  // pull that only brings records held here (its own pushes coming back) reads the queue no
  // more than a push already did.
  let newRecordGuards: NewRecordGuards | null = null;
  let heldBack = false;
  let pageCursor: string | null = null;
  let lastSync: string | null = null;
  let pages = 0;
  let total = 0;
  /** Pulled records the local store cannot hold: the cursor stays before them until they fit. */
  const unstored: UnstoredRecord[] = [];
  let wentOffline = false;
  let reachedEnd = false;
  let capped = false;
  let unusablePage = false;

  // Pages are written behind the merge: each page is merged against what the pages before it
  // left, kept in `local`, whether or not their write has landed yet.
  const writer = new PulledPageWriter<UnstoredRecord>(
    (deletions, writes) => applyPulled(ctx, store, deletions, writes),
    PULL_WRITE_BATCH,
    PULL_BACKLOG,
  );
  try {
    for (;;) {
      const response = await (ahead ?? request(pageCursor));
      ahead = null;
      const page = pullPageOf(store, dataOf(response)[entry.syncName]);
      if (page.hasMore && page.cursor && pages + 1 < ctx.maxPullPages) {
        ahead = request(page.cursor);
        ahead.catch(() => undefined);
      }
      const items = page.items;
      if (page.hasMore && !page.cursor) {
        console.warn(
          `[SyncEngine] "${store}" server returned hasMore=true but no cursor — stopping`,
        );
        unusablePage = true;
        break;
      }

      await local.lookUp(
        items.flatMap((raw) => {
          const item = raw as Record<string, unknown> | null;
          return item && item.id != null && item.id !== '' && !item._deleted
            ? [String(item.id)]
            : [];
        }),
      );
      if (!newRecordGuards && items.some((raw) => isNewHere(local, raw)))
        newRecordGuards = await newRecordGuardsOf(ctx, store);
      const deletions: string[] = [];
      const writes: SyncRecord[] = [];
      for (const raw of items) {
        const pulled = raw as Record<string, unknown>;
        if (pulled == null || pulled.id == null || pulled.id === '') {
          console.warn(`[SyncEngine] "${store}" skipping item with no id:`, pulled);
          continue;
        }
        const id = String(pulled.id);
        if (pulled._deleted) {
          deletions.push(id);
          local.delete(id);
          seen.add(id);
          continue;
        }
        // The server still lists the record, so a local copy is not expired even when this
        // version of it cannot be stored.
        seen.add(id);
        const item = fit ? fit(pulled) : pulled;
        const reason = unstorable(item);
        if (reason) {
          console.warn(`[SyncEngine] "${store}" skipping item ${id} — ${reason}`);
          unstored.push(unstoredRecord(store, { ...item, id }, reason));
          continue;
        }
        const mine = local.get(id);
        if (!mine && newRecordGuards?.unsentHere.has(id)) continue;
        if (!mine && newRecordGuards?.holdNew) {
          heldBack = true;
          continue;
        }
        if (mine && ctx.recentWrites.isRecent(store, id, item.updatedAt as string | undefined))
          continue;
        if (takeServerCopy(strategy, mine, item)) {
          const record = { ...item, id } as SyncRecord;
          local.setServerCopy(id, record);
          writes.push(record);
        }
      }
      // The cursor only moves past pages that were applied. A full pull carries no deletions:
      // the server keeps its watermark at or below the point the pull began, so the next pull
      // from the last page's brings a record deleted while it paged.
      lastSync = page.lastSync;
      pages += 1;
      total += items.length;
      pageCursor = page.cursor ?? null;
      const progress = {
        store,
        page: pages,
        pulled: items.length,
        total,
        hasMore: !!page.hasMore,
      };
      writer.add({
        deletions,
        writes,
        written: () => ctx.emitter.emit('syncPage', progress),
      });
      if (writer.failed) break;

      if (!ctx.isOnline()) {
        wentOffline = true;
        console.warn(
          `[SyncEngine] "${store}" — went offline during paginated pull, stopping at page ${pages}`,
        );
        break;
      }
      if (ctx.isStopped()) {
        wentOffline = true;
        console.warn(
          `[SyncEngine] "${store}" — stop() called during paginated pull, stopping at page ${pages}`,
        );
        break;
      }
      if (!page.hasMore || !pageCursor) {
        reachedEnd = true;
        break;
      }
      if (pages >= ctx.maxPullPages) {
        capped = true;
        break;
      }
      await writer.room();
    }
  } finally {
    // The pages merged so far land before the pass goes on, or fails.
    unstored.push(...(await writer.drain()));
  }

  // Going offline (or stopping) while the last pages were written leaves the pull as partial as
  // it would have been had the pages been written one by one.
  if (!wentOffline && (!ctx.isOnline() || ctx.isStopped())) {
    wentOffline = true;
    reachedEnd = false;
    console.warn(`[SyncEngine] "${store}" — went offline or stopped while the pull was written`);
  }
  if (reachedEnd) {
    const keptForChanges = await removeStale(ctx, store, local, seen, fullPull);
    await settleUnlisted(ctx, store, seen, fullPull ? keptForChanges : null);
  }
  if (unstored.length > 0)
    console.warn(
      `[SyncEngine] "${store}" — ${unstored.length} pulled record(s) could not be stored; they are pulled again next time`,
    );
  let cursorSaved = false;
  if (lastSync && !wentOffline && !unusablePage && !heldBack && unstored.length === 0) {
    cursorSaved = await ctx.db.setMeta(`lastSync_${store}`, lastSync).then(
      () => true,
      (err: unknown) => {
        logFailure('[SyncEngine] _saveLastSync failed:')(err);
        return false;
      },
    );
  }
  return {
    store,
    pushed,
    pulled: total,
    pages,
    wentOffline,
    skipped: unstored.length,
    unstored,
    // Only a cursor that moved lets the next pass go on: one left where it was would bring
    // the same pages again.
    more: capped && !wentOffline && cursorSaved,
  };
}

interface NewRecordGuards {
  /** Records missing here that still have unsent changes were deleted here: a pulled copy must
   *  not bring them back before the delete reaches the server. */
  unsentHere: ReadonlySet<string>;
  /** The server may hold a record created here under an id not known yet (the create's answer
   *  was lost): its copy would come in beside it as a second record, and edits made to both
   *  would be sent in an order that can put an older value last. Records new here wait, and
   *  the cursor with them, until the create is answered. */
  holdNew: boolean;
}

async function newRecordGuardsOf(ctx: PhaseContext, store: string): Promise<NewRecordGuards> {
  const unsentHere = new Set(
    [...(await ctx.db.getUnsentRecordIds(store).catch(() => []))].map(String),
  );
  const holdNew = [...(await ctx.db.getUnansweredCreates(store))].length > 0;
  return { unsentHere, holdNew };
}

/** Whether a pulled item is a record this computer does not hold (as far as looked up). */
function isNewHere(local: LocalCopies, raw: unknown): boolean {
  const item = raw as Record<string, unknown> | null;
  if (!item || item.id == null || item.id === '' || item._deleted) return false;
  return !local.get(String(item.id));
}

/** One merged batch of pulled pages: the server's deletions, then its copies. */
async function applyPulled(
  ctx: PhaseContext,
  store: string,
  deletions: string[],
  writes: SyncRecord[],
): Promise<UnstoredRecord[]> {
  if (deletions.length > 0) {
    await ctx.db
      .removeMany(store, deletions, { remoteDelete: true })
      .catch(logFailure(`[SyncEngine] remote delete failed for "${store}":`));
  }
  return writes.length > 0 ? writePulled(ctx, store, writes) : [];
}

/**
 * Writes pulled records as one atomic write; when the store refuses that, one by one, so
 * that a record it cannot hold is left out (logged and answered, with why) and the others
 * are stored.
 */
export async function writePulled(
  ctx: PhaseContext,
  store: string,
  records: SyncRecord[],
): Promise<UnstoredRecord[]> {
  try {
    await ctx.db.bulkPutAtomic(store, records, { queue: false });
    return [];
  } catch (err) {
    logFailure(
      `[SyncEngine] bulkPutAtomic failed for "${store}", falling back to bulkPut:`,
      console.warn,
    )(err);
  }
  // A record refused only because another of the batch still held its unique value goes in
  // once the others have been written.
  let pending = records.map((record) => ({ record, error: null as unknown }));
  for (let round = 0; round < 2 && pending.length > 0; round++) {
    const refused: typeof pending = [];
    for (const { record } of pending) {
      try {
        await ctx.db.bulkPut(store, [record], { queue: false });
      } catch (error) {
        rethrowIfLocked(error);
        if (!(await takeTwin(ctx, store, record))) refused.push({ record, error });
      }
    }
    const stuck = refused.length === pending.length;
    pending = refused;
    if (stuck) break;
  }
  for (const { record, error } of pending)
    console.warn(
      `[SyncEngine] "${store}" skipping item ${record.id} — cannot be stored: ${errorMessage(error)}`,
    );
  return pending.map(({ record, error }) => unstoredRecord(store, record, errorMessage(error)));
}

/**
 * A pulled record refused because a record created here holds the same unique value under a
 * temporary id, and that record's create went to the server: they are one record, whose
 * server id this computer never took. The local record takes it, then the server's copy.
 */
async function takeTwin(ctx: PhaseContext, store: string, record: SyncRecord): Promise<boolean> {
  try {
    const twin = await ctx.db.tempTwinOf(store, record);
    if (!twin) return false;
    await ctx.db.replaceTempId(store, twin, String(record.id));
    ctx.emitter.emit('idReplaced', { store, tempId: twin, realId: String(record.id) });
    await ctx.db.bulkPut(store, [record], { queue: false });
    return true;
  } catch (err) {
    rethrowIfLocked(err);
    return false;
  }
}

/** Answers the server ids a full pull found unlisted and kept only for their unsent changes. */
async function removeStale(
  ctx: PhaseContext,
  store: string,
  local: LocalCopies,
  seen: Set<string>,
  fullPull: boolean,
): Promise<string[]> {
  // Only a full pull expires records; any pull drops the orphaned records made here.
  let held: Array<[string, SyncRecord]>;
  try {
    held = fullPull ? [...local.records()] : await local.withIdPrefix(ORPHAN_PREFIX);
  } catch (err) {
    logFailure(`[SyncEngine] stale cleanup for "${store}" failed:`)(err);
    return [];
  }
  if (held.length === 0) return [];
  let unsent: Set<string>;
  try {
    unsent = new Set([...(await ctx.db.getUnsentRecordIds(store))].map(String));
  } catch {
    unsent = new Set();
  }
  const orphaned: string[] = [];
  const expired: string[] = [];
  const keptForChanges: string[] = [];
  for (const [id, record] of held) {
    if (seen.has(id)) continue;
    if (unsent.has(id)) {
      if (fullPull && !isTempId(id)) keptForChanges.push(id);
      continue;
    }
    if (isTempId(id)) {
      if (id.startsWith(ORPHAN_PREFIX)) orphaned.push(id);
    } else if (fullPull && !isDirty(record)) {
      expired.push(id);
    }
  }
  const ids = [...orphaned, ...expired];
  if (ids.length === 0) return keptForChanges;
  try {
    await ctx.db.removeMany(store, ids);
    console.info(
      `[SyncEngine] "${store}": removed ${ids.length} stale record(s) (${orphaned.length} orphaned temp, ${expired.length} expired tombstone)`,
    );
  } catch (err) {
    logFailure(`[SyncEngine] stale cleanup for "${store}" failed:`)(err);
  }
  return keptForChanges;
}

/**
 * Records a full pull found the server no longer lists, kept only while a change of theirs
 * waited to be sent. Their deletion lies behind the cursor that pull saved, so no later pull
 * brings it: once nothing of theirs waits, they go. `found`: what a full pull found now (it
 * replaces what was noted); null after any other pull.
 */
async function settleUnlisted(
  ctx: PhaseContext,
  store: string,
  seen: Set<string>,
  found: string[] | null,
): Promise<void> {
  const key = `${UNLISTED_PREFIX}${store}`;
  try {
    const noted = found ?? (JSON.parse((await ctx.db.getMeta(key)) ?? '[]') as string[]);
    if (noted.length === 0) {
      if (found) await ctx.db.setMeta(key, null);
      return;
    }
    const unsent = new Set([...(await ctx.db.getUnsentRecordIds(store))].map(String));
    const unlisted = noted.filter((id) => !seen.has(id));
    const gone = unlisted.filter((id) => !unsent.has(id));
    const waiting = unlisted.filter((id) => unsent.has(id));
    if (gone.length > 0) await ctx.db.removeMany(store, gone);
    await ctx.db.setMeta(key, waiting.length > 0 ? JSON.stringify(waiting) : null);
  } catch (err) {
    logFailure(`[SyncEngine] stale cleanup for "${store}" failed:`)(err);
  }
}

export interface PullPageShape {
  hasMore?: boolean;
  cursor?: string | null;
  lastSync?: string | null;
  items?: unknown[];
}

/**
 * A pulled page the engine can act on. A missing page, one whose items are not a list or one
 * without a watermark is a failed pull: taken as an empty last page it would remove clean
 * records and save a cursor the server never gave.
 */
function pullPageOf(
  store: string,
  value: unknown,
): PullPageShape & { items: unknown[]; lastSync: string } {
  const fail = (why: string) => new Error(`[SyncEngine] "${store}" pull: ${why}`);
  if (!value || typeof value !== 'object' || Array.isArray(value))
    throw fail('the server sent no page of changes.');
  const page = value as PullPageShape;
  if (!Array.isArray(page.items)) throw fail("the page's items are not a list.");
  const lastSync = page.lastSync as unknown;
  if (typeof lastSync === 'number' && Number.isFinite(lastSync))
    return { ...page, items: page.items, lastSync: String(lastSync) };
  if (typeof lastSync !== 'string' || lastSync === '') throw fail('the page has no lastSync.');
  return { ...page, items: page.items, lastSync };
}

/** Whether the store's pull brings each record as one value, with every field the server keeps. */
export function carriesWholeRecords(entry: SyncConfigEntry): boolean {
  const operation = entry.syncQuery?.definitions.find((d) => d.kind === Kind.OPERATION_DEFINITION);
  const name = operation && 'name' in operation ? operation.name?.value : undefined;
  return !!name && JSON_ITEM_PULLS.includes(name);
}
