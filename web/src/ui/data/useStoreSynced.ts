import { useEffect } from 'react';
import { useSyncEngine } from './engineAccess';

/**
 * Calls back when the sync engine reports new data for exactly this store (no matching by
 * shared tables: a page that needs that uses `useLoadFromDB`'s live reload).
 */
export function useStoreSynced(store: string, callback: () => void): void {
  const engine = useSyncEngine();
  useEffect(() => {
    if (!store) return;
    const handler = (event: { store: string; pushed: number; pulled: number }) => {
      if (event.store === store && (event.pushed || event.pulled)) callback();
    };
    engine.on('syncSuccess', handler);
    return () => {
      engine.off('syncSuccess', handler);
    };
  }, [engine, store, callback]);
}
