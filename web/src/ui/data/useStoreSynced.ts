import { useEffect } from 'react';
import { useSyncEngine } from './engineAccess';
import { storedDespite } from '../../sync/engine/unstoredRecords';

/**
 * Calls back when the sync engine reports new data for exactly this store, or for any of these
 * stores (no matching by shared tables: a page that needs that uses `useLoadFromDB`'s live
 * reload).
 */
export function useStoreSynced(stores: string | readonly string[], callback: () => void): void {
  const engine = useSyncEngine();
  // One key for the list, so a list written inline does not subscribe again on every render.
  const key = typeof stores === 'string' ? stores : stores.join('\n');
  useEffect(() => {
    if (!key) return;
    const watched = new Set(key.split('\n'));
    const handler = (event: { store: string; pushed: number; pulled: number }) => {
      if (watched.has(event.store) && (event.pushed || event.pulled)) callback();
    };
    // A run that failed on a record it could not store has stored the rest.
    const onFailure = (event: { store: string; error: unknown }) => {
      const stored = storedDespite(event.error);
      if (stored) handler({ store: event.store, ...stored });
    };
    engine.on('syncSuccess', handler);
    engine.on('syncError', onFailure);
    return () => {
      engine.off('syncSuccess', handler);
      engine.off('syncError', onFailure);
    };
  }, [engine, key, callback]);
}
