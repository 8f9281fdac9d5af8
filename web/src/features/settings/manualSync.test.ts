import { describe, expect, it } from 'vitest';
import type { SyncAllResult } from '../../sync/engine/syncEngine';
import { runManualSync, syncOutcome, type ManualSyncEngine } from './manualSync';

/** An engine whose pass is running until the test ends it. */
function runningEngine() {
  const handlers = new Set<(r: SyncAllResult) => void>();
  let syncing = true;
  const engine: ManualSyncEngine = {
    isSyncing: () => syncing,
    syncAll: async () =>
      syncing
        ? { succeeded: [], failed: [], offline: false }
        : { succeeded: ['school'], failed: [], offline: false },
    on: (_e, h) => handlers.add(h),
    off: (_e, h) => handlers.delete(h),
  };
  return {
    engine,
    handlers,
    finish(result: SyncAllResult) {
      syncing = false;
      for (const h of [...handlers]) h(result);
    },
  };
}

describe('Sync now', () => {
  it('during a running pass waits for that pass and reports it', async () => {
    const e = runningEngine();
    const answer = runManualSync(e.engine);
    await Promise.resolve();
    const theirs = { succeeded: ['school', 'students'], failed: ['classes'], offline: false };
    e.finish(theirs);
    expect(await answer).toBe(theirs);
    expect(e.handlers.size).toBe(0);
    expect(syncOutcome(theirs)).toEqual({ kind: 'error', text: '1 store(s) failed to sync' });
  });

  it('reports its own pass', async () => {
    const e = runningEngine();
    e.finish({ succeeded: [], failed: [], offline: false });
    const result = await runManualSync(e.engine);
    expect(syncOutcome(result)).toEqual({
      kind: 'success',
      text: 'Sync complete — 1 stores updated',
    });
  });

  it.each([
    [{ succeeded: [], failed: [], offline: true }, 'You are offline'],
    [{ succeeded: [], failed: [], offline: false, locked: true as const }, 'Sync failed'],
    [{ succeeded: [], failed: [], offline: false, authExpired: true as const }, 'Sync failed'],
  ])('a pass turned away reads as an error: %j', (result, text) => {
    expect(syncOutcome(result)).toEqual({ kind: 'error', text });
  });
});
