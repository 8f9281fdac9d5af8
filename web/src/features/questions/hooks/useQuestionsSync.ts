// The question lists ask the server for news once, the first time they are open while online,
// and again on "Refresh".
import { useCallback, useEffect, useRef, useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useNotify } from '@/ui/kit';

const messageOf = (err: unknown) => (err instanceof Error ? err.message : '');

export function useQuestionsSync({
  logTag,
  ready = true,
  reload,
}: {
  logTag: string;
  ready?: boolean;
  reload: () => Promise<unknown>;
}) {
  const engine = useOptionalSyncEngine();
  const online = useIsOnline();
  const notify = useNotify();
  const started = useRef(false);
  const [refreshing, setRefreshing] = useState(false);
  const [syncError, setSyncError] = useState<string | null>(null);

  useEffect(() => {
    if (started.current || !online || !ready || !engine) return;
    started.current = true;
    engine.syncOne('questions').catch((err: unknown) => {
      console.error(`[${logTag}]`, err);
      const text = messageOf(err) || 'Failed to load questions';
      setSyncError(text);
      notify('error', text);
    });
  }, [engine, online, ready, logTag, notify]);

  const refresh = useCallback(async () => {
    setRefreshing(true);
    try {
      await engine?.syncOne('questions');
      await reload();
      setSyncError(null);
    } catch (err) {
      const text = messageOf(err) || 'Failed to refresh questions';
      setSyncError(text);
      notify('error', text);
    } finally {
      setRefreshing(false);
    }
  }, [engine, reload, notify]);

  return { online, refresh, refreshing, syncError };
}
