// "Saving…" while the user's own saves are on their way, once one has taken longer than a
// moment, so quick saves never flash it.
import { useEffect, useState } from 'react';
import { useRequestTrackers } from '../../sync/requestTrackers';
import { browserTimers, type Timers } from '../../sync/timers';
import { Spinner } from '../channel/Spinner';
import styles from './SyncStatus.module.css';

export const SAVING_DELAY_MS = 300;

export function SavingIndicator({ timers = browserTimers }: { timers?: Timers }) {
  const tracker = useRequestTrackers()?.saving ?? null;
  const [count, setCount] = useState(() => tracker?.count ?? 0);
  const [shown, setShown] = useState(false);

  useEffect(() => {
    if (!tracker) return;
    setCount(tracker.count);
    return tracker.subscribe(setCount);
  }, [tracker]);

  const busy = count > 0;
  useEffect(() => {
    if (!busy) {
      setShown(false);
      return;
    }
    const handle = timers.setTimeout(() => setShown(true), SAVING_DELAY_MS);
    return () => timers.clearTimeout(handle);
  }, [busy, timers]);

  if (!busy || !shown) return null;
  return (
    <div className={styles.saving} role="status" aria-live="polite">
      <Spinner />
      <span>{count === 1 ? 'Saving…' : `Saving ${count} changes…`}</span>
    </div>
  );
}
