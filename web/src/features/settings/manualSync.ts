// "Sync now": one pass of the engine, reported. A pass the engine skips because another is
// running reports that other pass when it ends, never an empty result of its own.
import type { SyncAllResult, SyncEvents } from '../../sync/engine/syncEngine';

export interface ManualSyncEngine {
  syncAll(): Promise<SyncAllResult>;
  isSyncing(): boolean;
  on(event: 'syncComplete', handler: (r: SyncEvents['syncComplete']) => void): unknown;
  off(event: 'syncComplete', handler: (r: SyncEvents['syncComplete']) => void): unknown;
}

export async function runManualSync(engine: ManualSyncEngine): Promise<SyncAllResult> {
  let completed: SyncAllResult | null = null;
  let wake: ((r: SyncAllResult) => void) | null = null;
  const onComplete = (r: SyncAllResult) => {
    if (!completed) completed = r;
    wake?.(r);
  };
  engine.on('syncComplete', onComplete);
  try {
    const result = await engine.syncAll();
    if (result.offline || result.locked || result.authExpired) return result;
    const ran = result.succeeded.length > 0 || result.failed.length > 0;
    if (ran || completed === result) return result;
    // Another pass ended while this call was turned away: that pass is the answer.
    if (completed) return completed;
    if (!engine.isSyncing()) return result;
    return await new Promise<SyncAllResult>((resolve) => {
      wake = resolve;
    });
  } finally {
    engine.off('syncComplete', onComplete);
  }
}

export interface SyncOutcome {
  kind: 'success' | 'error';
  text: string;
}

export function syncOutcome(result: SyncAllResult): SyncOutcome {
  if (result.offline) return { kind: 'error', text: 'You are offline' };
  if (result.locked || result.authExpired) return { kind: 'error', text: 'Sync failed' };
  if (result.failed.length > 0)
    return { kind: 'error', text: `${result.failed.length} store(s) failed to sync` };
  return { kind: 'success', text: `Sync complete — ${result.succeeded.length} stores updated` };
}
