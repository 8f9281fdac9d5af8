// A screen's fetch of a store's records, page by page, outside the runs: written in as a pull
// writes them, without moving the store's cursor.
import { dataOf, errorMessage } from './engineErrors';
import type { PhaseContext } from './phaseContext';
import { carriesWholeRecords, writePulled, type PullPageShape } from './pullPhase';
import type { FetchStatus } from './syncEvents';
import type { SyncConfigEntry, SyncRecord } from './types';

export async function runFetch(
  ctx: PhaseContext,
  store: string,
  entry: SyncConfigEntry,
  query: NonNullable<SyncConfigEntry['query']>,
  field: string,
  filters: Record<string, unknown>,
  callback: (status: FetchStatus) => void,
  isCancelled: () => boolean,
): Promise<void> {
  callback({ status: 'loading', error: null });
  const ownRead = !!entry.query && entry.query !== entry.syncQuery;
  let reported = false;
  let cursor: string | null = null;
  for (let page = 0; page < ctx.maxPullPages; page++) {
    if (isCancelled() || !ctx.isOnline()) return;
    try {
      await ctx.resumeInterrupted();
      let input: Record<string, unknown>;
      if (ownRead) {
        const { page: _ignored, ...rest } = filters;
        input = { ...rest, limit: ctx.pageSize };
      } else {
        input = { storeName: store, filters, cursor, limit: ctx.pageSize, auth: ctx.auth };
      }
      const response = await ctx.client.query({
        query,
        variables: { input },
        fetchPolicy: 'no-cache',
      });
      if (isCancelled()) return;
      const value = (dataOf(response)[field] ?? {}) as PullPageShape;
      const items = (Array.isArray(value.items) ? value.items : []) as Record<string, unknown>[];
      const deleted = items.filter((i) => i && i._deleted && i.id != null).map((i) => String(i.id));
      const fit =
        !ownRead && carriesWholeRecords(entry) ? await ctx.storable.fitterFor(store) : null;
      const records = items
        .filter((i) => i && !i._deleted && i.id != null)
        .map((i) => (fit ? fit(i) : i)) as SyncRecord[];
      if (deleted.length > 0) {
        await ctx.db
          .removeMany(store, deleted, { remoteDelete: true })
          .catch((err) =>
            console.error(`[SyncEngine] fetch removeMany "${store}":`, errorMessage(err)),
          );
      }
      const unsent = new Set(
        [...(await ctx.db.getUnsentRecordIds(store).catch(() => []))].map(String),
      );
      let writable = records.filter((r) => !unsent.has(String(r.id)));
      // As in a pull, no record new here comes in while a create waits for its answer.
      if ([...(await ctx.db.getUnansweredCreates(store))].length > 0) {
        const here = new Set((await ctx.db.getAll(store)).map((r) => String(r.id)));
        writable = writable.filter((r) => here.has(String(r.id)));
      }
      if (writable.length > 0) await writePulled(ctx, store, writable);
      if (isCancelled()) return;
      if (!reported) {
        reported = true;
        callback({ status: 'success', error: null });
      }
      cursor = value.cursor ?? null;
      if (!value.hasMore || !cursor) return;
    } catch (err) {
      if (isCancelled()) return;
      if (!reported) {
        callback({ status: 'error', error: errorMessage(err) });
      } else {
        console.error(`[SyncEngine] fetch("${store}") background page failed:`, errorMessage(err));
      }
      return;
    }
  }
}
