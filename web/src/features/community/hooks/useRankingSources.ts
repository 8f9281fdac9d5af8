// A ranking is read from local records that the engine may still be downloading when the
// dialog opens (a first sync brings attendance long after the students), so the ranking is
// read again whenever one of its source stores receives records.
import { useEffect, useState } from 'react';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { RANKING_SOURCES } from '../model/nomineeRanking';

/** A number that grows each time a pull or push changes one of the ranking's source stores. */
export function useRankingSources(): number {
  const engine = useOptionalSyncEngine();
  const [version, setVersion] = useState(0);
  useEffect(() => {
    if (!engine) return;
    const handler = (event: { store: string; pushed: number; pulled: number }) => {
      if (RANKING_SOURCES.includes(event.store) && (event.pushed || event.pulled))
        setVersion((v) => v + 1);
    };
    engine.on('syncSuccess', handler);
    return () => {
      engine.off('syncSuccess', handler);
    };
  }, [engine]);
  return version;
}
