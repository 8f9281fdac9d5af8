// Re-reads on a fixed beat while the caller is shown and the computer is online; the beat
// stops as soon as either ends, so a hidden tab costs the server nothing.
import { useEffect, useRef } from 'react';
import { browserTimers, type Timers } from '@/sync/timers';

export const POLL_MS = 60_000;

export function usePolling(
  reread: () => unknown,
  enabled: boolean,
  timers: Timers = browserTimers,
  ms = POLL_MS,
) {
  const latest = useRef(reread);
  latest.current = reread;
  useEffect(() => {
    if (!enabled) return;
    let handle: unknown = null;
    const beat = () => {
      void Promise.resolve(latest.current()).catch(() => undefined);
      handle = timers.setTimeout(beat, ms);
    };
    handle = timers.setTimeout(beat, ms);
    return () => timers.clearTimeout(handle);
  }, [enabled, timers, ms]);
}
