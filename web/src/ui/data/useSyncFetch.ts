// A screen's one-off download of a store through the sync engine (for a store still empty
// locally), following the engine's status reports.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useSyncEngine } from './engineAccess';

export type SyncFetchStatus = 'idle' | 'loading' | 'success' | 'error';

export function useSyncFetch(
  store: string,
  variables: Record<string, unknown> = {},
  { skip = false }: { skip?: boolean } = {},
) {
  const engine = useSyncEngine();
  const [status, setStatus] = useState<SyncFetchStatus>('idle');
  const [error, setError] = useState<string | null>(null);
  const cancel = useRef<(() => void) | null>(null);
  const latest = useRef(variables);
  latest.current = variables;
  const variablesKey = JSON.stringify(variables ?? {});

  const start = useCallback(() => {
    cancel.current?.();
    cancel.current = null;
    setStatus('idle');
    setError(null);
    if (skip || !store) return;
    let stopped = false;
    const stop = engine.fetch(store, latest.current ?? {}, (report) => {
      if (stopped) return;
      setStatus(report.status);
      setError(report.error ?? null);
    });
    cancel.current = () => {
      stopped = true;
      stop();
    };
    // variablesKey stands for the variables the fetch reads through `latest`.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [engine, store, variablesKey, skip]);

  useEffect(() => {
    start();
    return () => {
      cancel.current?.();
      cancel.current = null;
    };
  }, [start]);

  return { status, error, refetch: start };
}
