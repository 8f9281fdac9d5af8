// Brings the page's stores up to date once per visit while online (on opening, or when the
// connection comes back), and again on request.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useNotify } from '@/ui/kit';

export function useOncePerVisitSync({
  stores,
  online,
  reload,
  messages,
  logTag = 'Exams',
}: {
  stores: readonly string[];
  online: boolean;
  reload: () => unknown;
  messages?: { start: string; failed: string };
  logTag?: string;
}) {
  const engine = useOptionalSyncEngine();
  const notify = useNotify();
  const [syncing, setSyncing] = useState(false);
  const running = useRef(false);
  const done = useRef(false);
  const latest = useRef({ stores, reload });
  latest.current = { stores, reload };

  const run = useCallback(async (): Promise<boolean> => {
    if (!engine || running.current) return false;
    running.current = true;
    setSyncing(true);
    try {
      let ok = true;
      for (const store of latest.current.stores) ok = (await engine.syncOne(store)) && ok;
      return ok;
    } finally {
      running.current = false;
      setSyncing(false);
      await Promise.resolve(latest.current.reload()).catch(() => undefined);
    }
  }, [engine]);

  useEffect(() => {
    if (!online || done.current || !engine) return;
    done.current = true;
    run().catch((err: unknown) => console.error(`[${logTag}] sync failed:`, err));
  }, [online, engine, run, logTag]);

  const refresh = useCallback(async () => {
    if (!online || running.current) return;
    if (messages) notify('info', messages.start);
    const ok = await run().catch((err: unknown) => {
      console.error(`[${logTag}] sync failed:`, err);
      return false;
    });
    if (!ok && messages) notify('error', messages.failed);
  }, [online, run, notify, messages, logTag]);

  return { syncing, refresh };
}
