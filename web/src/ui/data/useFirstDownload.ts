// Whether this computer still waits for a store's first download. Until it has one, an empty
// list says nothing about the school ("No classes have been set up yet." would be false for
// the first minutes after a first sign-in), so the page says that the store is downloading.
import { useEffect, useMemo, useState } from 'react';
import { DB } from '../../db';
import { storeDisplayName } from '../../sync/storeLabels';
import { useOptionalSyncEngine } from './engineAccess';
import { isRetryableSyncError } from '../../sync/engine/syncEngine';
import { STORE_FAILURE_PREFIX } from '../../sync/engine/storeFailures';

/** "Downloading students…" */
export function downloadingText(store: string): string {
  return `Downloading ${storeDisplayName(store).toLowerCase()}…`;
}

/**
 * The downloading text of the first of the stores whose first download has not finished yet,
 * or null once every one has (or outside a role shell, or for a store its engine never syncs).
 * A store is downloaded once the engine has marked a successful sync or kept a pull cursor.
 * A store whose run failed for good is not downloading either: the sync status says why, and
 * a run that failed only on records it could not store has stored the others.
 */
export function useFirstDownload(...stores: string[]): string | null {
  return useFirstDownloadState(...stores).downloading;
}

export interface FirstDownloadState {
  /** The marks have been read: until then nobody knows whether a download is still due. */
  settled: boolean;
  /** As `useFirstDownload`. */
  downloading: string | null;
}

/**
 * `useFirstDownload` with the moment before the marks are read told apart: a figure counted
 * from this computer's records waits for `settled && !downloading`, or it counts an empty
 * database on a first sign-in and shows 0 until the download lands.
 */
export function useFirstDownloadState(...stores: string[]): FirstDownloadState {
  const engine = useOptionalSyncEngine();
  const key = stores.join(',');
  const [waiting, setWaiting] = useState<readonly string[] | null>(null);
  useEffect(() => {
    setWaiting(null);
    if (!engine) return;
    const synced = key.split(',').filter((s) => s && engine.storeNames.includes(s));
    let live = true;
    const done = new Set<string>();
    const onSuccess = (event: { store: string }) => {
      done.add(event.store);
      setWaiting((w) => (w ? w.filter((s) => s !== event.store) : w));
    };
    const onFailure = (event: { store: string; error: unknown; isLast: boolean }) => {
      if (event.isLast || !isRetryableSyncError(event.error)) onSuccess(event);
    };
    engine.on('syncSuccess', onSuccess);
    engine.on('syncError', onFailure);
    Promise.all(
      synced.map(async (s) => {
        const [success, cursor, failure] = await Promise.all([
          DB.getMeta(`lastSuccess_${s}`),
          DB.getMeta(`lastSync_${s}`),
          DB.getMeta(`${STORE_FAILURE_PREFIX}${s}`),
        ]);
        return success || cursor || failure ? null : s;
      }),
    )
      .then((found) => {
        if (live) setWaiting(found.filter((s): s is string => !!s && !done.has(s)));
      })
      // Unreadable marks: claim nothing rather than a download that may not be running.
      .catch(() => live && setWaiting([]));
    return () => {
      live = false;
      engine.off('syncSuccess', onSuccess);
      engine.off('syncError', onFailure);
    };
  }, [engine, key]);
  const first = waiting?.[0];
  return useMemo(
    () => ({
      settled: !engine || waiting !== null,
      downloading: first ? downloadingText(first) : null,
    }),
    [engine, waiting, first],
  );
}
