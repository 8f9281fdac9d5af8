// Offline-first saving of one store: online the server's answer is kept as clean data; offline
// the record is written dirty, which queues its change for the sync engine.
import { useCallback } from 'react';
import { DB } from '../../db';
import { useNotify } from '../kit/useNotify';
import { isNotFoundError } from './isNotFoundError';
import { keepServerCopies, keepServerCopy } from './keepServerCopy';
import { isConnectionLoss } from './serverErrorText';
import { useIsOnline } from './onlineFlag';

type Data = Record<string, unknown>;
type Saved = Record<string, unknown> & { id?: unknown };

interface GraphQLErrorLike {
  message?: string;
  extensions?: { code?: unknown } | null;
}

/** The answer of a GraphQL mutation as the client resolves it. */
export interface MutationResult {
  data?: Data | null;
  errors?: readonly GraphQLErrorLike[] | null;
  error?: unknown;
}

export interface SaveArgs {
  mutate?: () => Promise<MutationResult>;
  pickRecord?: (data: Data) => Saved | null | undefined;
  localRecord?: Saved | null;
  successMessage?: string;
  offlineMessage?: string;
}

export interface SaveManyArgs<I> {
  items: I[];
  mutateOne?: (item: I) => Promise<MutationResult>;
  pickRecord?: (data: Data, item: I) => Saved | null | undefined;
  localRecordFor?: (item: I) => Saved | null | undefined;
  successMessage?: string;
  offlineMessage?: string;
}

export interface RemoveArgs {
  mutate?: () => Promise<MutationResult>;
  id: string;
  successMessage?: string;
}

export const OFFLINE_SUFFIX = " — offline, will sync when you're back online";
/** An online save that never reached the server, kept here and queued as offline. */
export const NETWORK_SAVED_TEXT = 'Network error — saved offline, will retry';

const messageOf = (err: unknown) =>
  err instanceof Error ? err.message : String((err as { message?: unknown })?.message ?? err);

const hasId = (r: Saved | null | undefined): r is Saved =>
  !!r && r.id !== null && r.id !== undefined && r.id !== '';

/**
 * The server's answers as this computer keeps them. An answer without its update time over a
 * record already kept here says the server's version moved past the kept time: the copy goes
 * without one (`updatedAt: null`), so a change made here before the next pull is not sent as
 * based on the old version and refused as changed elsewhere. A new record keeps the time it gets.
 */
async function serverCopies(store: string, records: Saved[]): Promise<Saved[]> {
  const untimed = records.filter((r) => r.updatedAt == null).map((r) => r.id);
  if (!untimed.length) return records;
  const kept = await DB.getMany(store, untimed).catch(() => []);
  const keptIds = new Set(
    (kept as ({ id?: unknown } | null | undefined)[]).map((r) => String(r?.id ?? '')),
  );
  return records.map((r) =>
    r.updatedAt == null && keptIds.has(String(r.id)) ? { ...r, updatedAt: null } : r,
  );
}

/** A rejected mutation counts as an answer carrying that error. */
async function settle(run: () => Promise<MutationResult>): Promise<MutationResult> {
  try {
    return (await run()) ?? {};
  } catch (error) {
    return { error };
  }
}

const failed = (r: MutationResult) => !!r.error || (!!r.errors && r.errors.length > 0);

/** The request never reached the server: the change is kept here, as when offline. */
const unreached = (r: MutationResult) => failed(r) && isConnectionLoss(r.error);

function failureText(r: MutationResult): string | null {
  const own = r.error as { message?: unknown } | undefined;
  if (own && typeof own.message === 'string' && own.message) return own.message;
  const first = r.errors?.[0]?.message;
  return typeof first === 'string' && first ? first : null;
}

export function useOfflineSave({ store, reload }: { store: string; reload?: () => unknown }) {
  const isOnline = useIsOnline();
  const notify = useNotify();

  // The write has happened; a page whose re-read fails must not turn it into a failure.
  const afterWrite = useCallback(async () => {
    try {
      if (reload) await reload();
    } catch (err) {
      console.error(`[useOfflineSave] reload after a write to "${store}" failed:`, err);
    }
  }, [reload, store]);

  const save = useCallback(
    async ({
      mutate,
      pickRecord,
      localRecord,
      successMessage = 'Saved',
      offlineMessage,
    }: SaveArgs): Promise<Saved | true | false> => {
      let savedText: [kind: 'success' | 'warning', text: string] = [
        'success',
        offlineMessage ?? `${successMessage}${OFFLINE_SUFFIX}`,
      ];
      if (isOnline && mutate) {
        const result = await settle(mutate);
        if (unreached(result)) {
          savedText = ['warning', NETWORK_SAVED_TEXT];
        } else if (failed(result)) {
          notify('error', failureText(result) ?? 'Could not save changes.');
          return false;
        } else {
          const record = pickRecord?.(result.data ?? {});
          if (hasId(record)) {
            // The server holds the change; a failed local copy comes back with the next pull.
            const [copy] = await serverCopies(store, [record]);
            await keepServerCopy(store, copy).catch(() => undefined);
          }
          await afterWrite();
          notify('success', successMessage);
          return record ?? true;
        }
      }
      if (!hasId(localRecord)) {
        notify('error', 'Could not save changes offline.');
        return false;
      }
      try {
        await DB.put(store, localRecord as never, { queue: true });
      } catch (err) {
        notify('error', `Could not save offline: ${messageOf(err)}`);
        return false;
      }
      await afterWrite();
      notify(...savedText);
      return localRecord;
    },
    [isOnline, notify, store, afterWrite],
  );

  const saveMany = useCallback(
    async <I>({
      items,
      mutateOne,
      pickRecord,
      localRecordFor,
      successMessage = 'Saved',
      offlineMessage,
    }: SaveManyArgs<I>): Promise<{ succeeded: I[]; failed: I[] }> => {
      if (!items.length) return { succeeded: [], failed: [] };
      if (isOnline && mutateOne) {
        const results = await Promise.all(items.map((item) => settle(() => mutateOne(item))));
        const succeeded: I[] = [];
        const failedItems: I[] = [];
        const kept: Saved[] = [];
        const unsent: Array<{ item: I; record: Saved }> = [];
        results.forEach((result, i) => {
          const local = unreached(result) ? localRecordFor?.(items[i]) : null;
          if (hasId(local)) {
            unsent.push({ item: items[i], record: local });
            return;
          }
          if (failed(result)) {
            failedItems.push(items[i]);
            return;
          }
          succeeded.push(items[i]);
          const record = pickRecord?.(result.data ?? {}, items[i]);
          if (hasId(record)) kept.push(record);
        });
        if (kept.length)
          await keepServerCopies(store, await serverCopies(store, kept)).catch(() => undefined);
        let keptHere = false;
        if (unsent.length) {
          try {
            await DB.bulkPut(store, unsent.map((u) => u.record) as never, { queue: true });
            succeeded.push(...unsent.map((u) => u.item));
            keptHere = true;
          } catch {
            failedItems.push(...unsent.map((u) => u.item));
          }
        }
        await afterWrite();
        if (failedItems.length) {
          notify('error', `${successMessage} — ${failedItems.length} failed`);
        } else if (keptHere) {
          notify('warning', NETWORK_SAVED_TEXT);
        } else {
          notify('success', successMessage);
        }
        return { succeeded, failed: failedItems };
      }
      const records = items.map((item) => localRecordFor?.(item)).filter(hasId);
      if (!records.length) {
        notify('error', 'Could not save changes offline.');
        return { succeeded: [], failed: [...items] };
      }
      try {
        await DB.bulkPut(store, records as never, { queue: true });
      } catch (err) {
        notify('error', `Could not save offline: ${messageOf(err)}`);
        return { succeeded: [], failed: [...items] };
      }
      await afterWrite();
      notify('success', offlineMessage ?? `${successMessage}${OFFLINE_SUFFIX}`);
      return { succeeded: [...items], failed: [] };
    },
    [isOnline, notify, store, afterWrite],
  );

  const removeRecord = useCallback(
    async ({ mutate, id, successMessage = 'Removed' }: RemoveArgs): Promise<boolean> => {
      let online = isOnline && !!mutate;
      if (online) {
        const result = await settle(mutate!);
        // Never reached, the removal is queued as offline.
        if (unreached(result)) online = false;
        else if (failed(result)) {
          const gone = isNotFoundError(result.error) || isNotFoundError(result.errors ?? null);
          if (!gone) {
            notify('error', failureText(result) ?? 'Could not remove.');
            return false;
          }
        }
      }
      try {
        // The server has taken the record away already: a queued delete would be sent again and
        // refused, so the row goes here without one, and its unsent edits are settled with it.
        if (online) await DB.removeMany(store, [id]);
        else await DB.remove(store, id);
      } catch (err) {
        // Online the server has already removed it and the next pull settles the local row.
        // Offline nothing was removed or queued: saying "Removed" would lose the removal.
        if (!online) {
          notify('error', `Could not remove offline: ${messageOf(err)}`);
          return false;
        }
      }
      await afterWrite();
      if (online || !isOnline || !mutate)
        notify('success', isOnline ? successMessage : `${successMessage}${OFFLINE_SUFFIX}`);
      else notify('warning', NETWORK_SAVED_TEXT);
      return true;
    },
    [isOnline, notify, store, afterWrite],
  );

  return { save, saveMany, removeRecord, isOnline };
}
