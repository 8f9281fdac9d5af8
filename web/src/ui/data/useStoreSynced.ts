import { useEffect } from 'react';
import { useSyncEngine } from './engineAccess';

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
    engine.on('syncSuccess', handler);
    return () => {
      engine.off('syncSuccess', handler);
    };
  }, [engine, key, callback]);
}
