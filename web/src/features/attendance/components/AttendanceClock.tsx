import { useEffect, useState } from 'react';
import styles from './MyAttendance.module.css';

const TIME = new Intl.DateTimeFormat('en-US', {
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hour12: true,
});
const DATE = new Intl.DateTimeFormat('en-GB', {
  weekday: 'long',
  day: 'numeric',
  month: 'long',
  year: 'numeric',
});

/** The time and date, refreshed every second. */
export function AttendanceClock() {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 1_000);
    return () => clearInterval(timer);
  }, []);
  return (
    <div className={styles.clock} aria-label="Current time">
      <span className={styles.clockTime}>{TIME.format(now)}</span>
      <span className={styles.clockDate}>{DATE.format(now)}</span>
    </div>
  );
}
