import type { TrendDay } from '../staffRegisterFigures';
import styles from './StaffRegister.module.css';

export function RegisterTrend({
  days,
  title = 'Attendance trend — last 30 days',
}: {
  days: readonly TrendDay[];
  title?: string;
}) {
  return (
    <section className={styles.panel} aria-labelledby="trend-title">
      <h2 id="trend-title" className={styles.panelTitle}>
        {title}
      </h2>
      {days.length === 0 ? (
        <p className={styles.empty}>No attendance records in the last 30 days</p>
      ) : (
        <div className={styles.trend} role="list">
          {days.map((d) => (
            <div
              key={d.day}
              role="listitem"
              className={styles.bar}
              title={`${d.day}: ${d.percent}% present`}
              aria-label={`${d.day}: ${d.percent}% present`}
            >
              <span className={styles.barFill} style={{ height: `${d.height}%` }} />
            </div>
          ))}
        </div>
      )}
    </section>
  );
}
