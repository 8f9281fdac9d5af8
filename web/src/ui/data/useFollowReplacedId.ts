// A page open on a record made offline keeps showing it once the sync engine gives it its
// server id: the page is told the new id and moves its address there.
import { useEffect, useRef } from 'react';
import { useOptionalSyncEngine } from './engineAccess';

export function useFollowReplacedId(
  store: string,
  id: string | null | undefined,
  onReplaced: (realId: string) => void,
): void {
  const engine = useOptionalSyncEngine();
  const latest = useRef(onReplaced);
  latest.current = onReplaced;
  useEffect(() => {
    if (!engine || !id) return;
    const handler = (e: { store: string; tempId: string; realId: string }) => {
      if (e.store === store && e.tempId === id) latest.current(e.realId);
    };
    engine.on('idReplaced', handler);
    return () => {
      engine.off('idReplaced', handler);
    };
  }, [engine, store, id]);
}
