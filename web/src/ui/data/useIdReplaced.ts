// Follows a record made offline to its server id: when the sync engine re-keys a temporary id
// of the store, the callback hears the new id (a page at /…/local_123 moves to /…/<real id>).
import { useEffect, useRef } from 'react';
import { useOptionalSyncEngine } from './engineAccess';

export function useIdReplaced(
  store: string,
  id: string | null | undefined,
  onReplaced: (realId: string) => void,
): void {
  // Pages shown outside a role shell (read-only views) have no engine and nothing to follow.
  const engine = useOptionalSyncEngine();
  const latest = useRef(onReplaced);
  latest.current = onReplaced;
  useEffect(() => {
    if (!id || !engine) return;
    const handler = (e: { store: string; tempId: string; realId: string }) => {
      if (e.store === store && e.tempId === id) latest.current(e.realId);
    };
    engine.on('idReplaced', handler);
    return () => {
      engine.off('idReplaced', handler);
    };
  }, [engine, store, id]);
}
