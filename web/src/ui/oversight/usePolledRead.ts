import { useCallback, useEffect, useRef, useState } from 'react';
import type { Timers } from '../../sync/timers';

/**
 * Reads now and again every `intervalMs` while online; offline it asks nothing. `reload` reads
 * at once (after a change). An answer that set out before a newer one is dropped.
 */
export function usePolledRead<T>(
  read: () => Promise<T>,
  { online, timers, intervalMs }: { online: boolean; timers: Timers; intervalMs: number },
) {
  const [data, setData] = useState<T | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [loading, setLoading] = useState(false);
  const alive = useRef(true);
  const ticket = useRef(0);

  const reload = useCallback(async () => {
    const mine = ++ticket.current;
    setLoading(true);
    try {
      const answer = await read();
      if (!alive.current || mine !== ticket.current) return;
      setData(answer);
      setError(null);
    } catch (err) {
      if (alive.current && mine === ticket.current) setError((err as Error).message);
    } finally {
      if (alive.current && mine === ticket.current) setLoading(false);
    }
  }, [read]);

  useEffect(() => {
    alive.current = true;
    if (!online) return;
    let handle: unknown;
    const tick = async () => {
      await reload();
      if (alive.current) handle = timers.setTimeout(() => void tick(), intervalMs);
    };
    void tick();
    return () => {
      alive.current = false;
      timers.clearTimeout(handle);
    };
  }, [online, reload, timers, intervalMs]);

  return { data, error, loading, reload };
}
