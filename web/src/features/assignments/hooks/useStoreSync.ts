// Asks the sync engine for a page's stores once when the page is online (also when it comes
// online later), and again on demand; a request while one runs is ignored.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useSyncEngine } from '@/ui/data/engineAccess';

export function useStoreSync(stores: readonly string[], isOnline: boolean, logTag: string) {
  const engine = useSyncEngine();
  const [syncing, setSyncing] = useState(false);
  const [syncedTimes, setSyncedTimes] = useState(0);
  const synced = useRef(false);
  const running = useRef(false);

  const sync = useCallback(async (): Promise<boolean> => {
    if (running.current) return true;
    running.current = true;
    setSyncing(true);
    try {
      // The engine answers a failed run with false rather than throwing: that is a failure too.
      const failed: string[] = [];
      for (const store of stores) if (!(await engine.syncOne(store))) failed.push(store);
      if (failed.length) throw new Error(`Not synced: ${failed.join(', ')}`);
      synced.current = true;
      return true;
    } catch (err) {
      console.error(`[${logTag}] sync failed:`, err);
      return false;
    } finally {
      running.current = false;
      setSyncing(false);
      setSyncedTimes((n) => n + 1);
    }
  }, [engine, stores, logTag]);

  useEffect(() => {
    if (isOnline && !synced.current) void sync();
  }, [isOnline, sync]);

  return { sync, syncing, syncedTimes };
}
