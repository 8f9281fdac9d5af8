import type { AttendanceStats } from '../myAttendanceFigures';
import styles from './MyAttendance.module.css';

export function AttendanceStatsStrip({
  stats,
  loading,
}: {
  stats: AttendanceStats;
  loading: boolean;
}) {
  if (loading)
    return (
      <div className={styles.stats} aria-busy="true">
        {[0, 1, 2, 3].map((i) => (
          <div key={i} className={`${styles.stat} ${styles.placeholder}`} />
        ))}
      </div>
    );
  const cards: Array<[string, string]> = [
    ['Present', String(stats.present)],
    ['Late', String(stats.late)],
    ['Excused / Leave', String(stats.excusedOrLeave)],
    ['Absent', String(stats.absent)],
  ];
  if (stats.rate !== null) cards.push(['Rate', `${stats.rate}%`]);
  return (
    <div className={styles.stats}>
      {cards.map(([label, value]) => (
        <div key={label} className={styles.stat}>
          <span className={styles.statValue}>{value}</span>
          <span className={styles.statLabel}>{label}</span>
        </div>
      ))}
    </div>
  );
}
