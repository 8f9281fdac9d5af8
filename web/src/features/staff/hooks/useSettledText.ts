import { useEffect, useState } from 'react';
import { browserTimers, type Timers } from '@/sync/timers';

/** The text once typing has paused for `delay` ms. */
export function useSettledText(
  text: string,
  delay: number,
  timers: Timers = browserTimers,
): string {
  const [settled, setSettled] = useState(text);
  useEffect(() => {
    const handle = timers.setTimeout(() => setSettled(text), delay);
    return () => timers.clearTimeout(handle);
  }, [text, delay, timers]);
  return settled;
}
