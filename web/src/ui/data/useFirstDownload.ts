// Whether this computer still waits for a store's first download. Until it has one, an empty
// list says nothing about the school ("No classes have been set up yet." would be false for
// the first minutes after a first sign-in), so the page says that the store is downloading.
import { useEffect, useState } from 'react';
import { DB } from '../../db';
import { storeDisplayName } from '../../sync/storeLabels';
import { useOptionalSyncEngine } from './engineAccess';

/** "Downloading students…" */
export function downloadingText(store: string): string {
  return `Downloading ${storeDisplayName(store).toLowerCase()}…`;
}

/**
 * The downloading text of the first of the stores whose first download has not finished yet,
 * or null once every one has (or outside a role shell, or for a store its engine never syncs).
 * A store is downloaded once the engine has marked a successful sync or kept a pull cursor.
 */
export function useFirstDownload(...stores: string[]): string | null {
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
    engine.on('syncSuccess', onSuccess);
    Promise.all(
      synced.map(async (s) => {
        const [success, cursor] = await Promise.all([
          DB.getMeta(`lastSuccess_${s}`),
          DB.getMeta(`lastSync_${s}`),
        ]);
        return success || cursor ? null : s;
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
    };
  }, [engine, key]);
  const first = waiting?.[0];
  return first ? downloadingText(first) : null;
}
