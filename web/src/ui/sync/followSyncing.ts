// Whether the engine is still at work, followed until it stops. A store's run lets go of the
// engine just after its last event, and a run that fails sends none the status listens to: read
// once per event, the pill could say "Syncing…" long after the engine went quiet.
import type { Timers } from '../../sync/timers';

export const SYNCING_CHECK_MS = 1_000;

export interface SyncingSource {
  isSyncing(): boolean;
}

/**
 * Reports `isSyncing()` every second while it holds, the first time after `firstCheckMs` (0:
 * now); returns the stop. A run announces its start before the engine counts it as running, so
 * a start is followed from the next check on.
 */
export function followSyncing(
  engine: SyncingSource,
  timers: Timers,
  report: (syncing: boolean) => void,
  firstCheckMs = 0,
): () => void {
  let handle: unknown = null;
  const check = () => {
    handle = null;
    const syncing = engine.isSyncing();
    report(syncing);
    if (syncing) handle = timers.setTimeout(check, SYNCING_CHECK_MS);
  };
  if (firstCheckMs > 0) handle = timers.setTimeout(check, firstCheckMs);
  else check();
  return () => {
    if (handle !== null) timers.clearTimeout(handle);
    handle = null;
  };
}
