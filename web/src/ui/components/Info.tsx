import { useEffect, useState } from 'react';
import { browserTimers, type Timers } from '../../sync/timers';
import styles from './Info.module.css';

/** A dismissible tip; with `time` it appears only after that many milliseconds. */
export function Info({
  text,
  time,
  timers = browserTimers,
}: {
  text: string;
  time?: number;
  timers?: Timers;
}) {
  const [visible, setVisible] = useState(time === undefined);
  const [closed, setClosed] = useState(false);
  useEffect(() => {
    if (time === undefined) return;
    const handle = timers.setTimeout(() => setVisible(true), time);
    return () => timers.clearTimeout(handle);
  }, [time, timers]);
  if (!visible || closed) return null;
  return (
    <div className={styles.info} role="note">
      <p className={styles.text}>{text}</p>
      <button type="button" className={styles.close} onClick={() => setClosed(true)}>
        Close
      </button>
    </div>
  );
}
