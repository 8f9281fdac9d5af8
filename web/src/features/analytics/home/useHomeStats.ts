// The panel's figures kept fresh: counted when the panel opens, every minute, when the term
// changes and when a sync moved records the figures come from. A run that has been overtaken
// never overwrites a later one, and the last figures stay on screen while new ones are counted.
import { useEffect, useRef, useState } from 'react';
import { browserTimers, type Timers } from '@/sync/timers';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { HOME_STATS_STORES, loadHomeStats, type HomeStats, type HomeStatsInput } from './homeStats';

export const HOME_STATS_REFRESH_MS = 60_000;

export type HomeStatsLoader = (input: HomeStatsInput) => Promise<HomeStats>;

const TRIGGERS = new Set(HOME_STATS_STORES);

export function useHomeStats({
  schoolId,
  termId,
  ready = true,
  timers = browserTimers,
  load = loadHomeStats,
}: {
  schoolId: string | null;
  termId: string | null;
  /** False while the term is still being worked out. */
  ready?: boolean;
  timers?: Timers;
  load?: HomeStatsLoader;
}): HomeStats | null {
  const [stats, setStats] = useState<HomeStats | null>(null);
  const runs = useRef(0);
  const count = useRef<() => void>(() => undefined);
  count.current = () => {
    if (!schoolId || !ready) return;
    runs.current += 1;
    const mine = runs.current;
    load({ schoolId, termId }).then(
      (next) => {
        if (runs.current === mine) setStats(next);
      },
      (err: unknown) => {
        console.error('[DashboardStats] could not load:', err instanceof Error ? err.message : err);
      },
    );
  };

  useEffect(() => {
    if (!ready) return;
    count.current();
    let handle: unknown = null;
    const tick = () => {
      handle = timers.setTimeout(() => {
        count.current();
        tick();
      }, HOME_STATS_REFRESH_MS);
    };
    tick();
    return () => {
      // Whatever is still counting is no longer wanted.
      runs.current += 1;
      if (handle !== null) timers.clearTimeout(handle);
    };
  }, [schoolId, termId, ready, timers]);

  const engine = useOptionalSyncEngine();
  useEffect(() => {
    if (!engine) return;
    const onSync = (event: { store: string; pushed: number; pulled: number }) => {
      if (TRIGGERS.has(event.store) && (event.pushed || event.pulled)) count.current();
    };
    engine.on('syncSuccess', onSync);
    return () => {
      engine.off('syncSuccess', onSync);
    };
  }, [engine]);

  return stats;
}
