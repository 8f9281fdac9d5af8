// Asks the sync engine for one store, logging a failure the way the subjects pages do. The
// engine answers false when it could not run (offline, locked, an expired token, the push or
// pull failed) and rejects only for a store it does not know.
import { useCallback } from 'react';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';

export function useSubjectSync() {
  const engine = useOptionalSyncEngine();
  return useCallback(
    async (store: 'subjects' | 'subject_assignments') => {
      if (!engine) return false;
      const failed = (reason: unknown) =>
        console.error(`[Subject] syncOne("${store}") failed:`, reason);
      try {
        const ok = await engine.syncOne(store);
        if (!ok) failed(new Error(`the engine could not sync "${store}"`));
        return ok;
      } catch (err) {
        failed(err);
        return false;
      }
    },
    [engine],
  );
}
