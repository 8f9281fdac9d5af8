// The row of figures over a report list.
import styles from './ReportList.module.css';

export function StatTiles({ stats }: { stats: readonly (readonly [string, number])[] }) {
  return (
    <div className={stats.length === 5 ? `${styles.stats} ${styles.five}` : styles.stats}>
      {stats.map(([label, value]) => (
        <div key={label} className={styles.stat}>
          <span className={styles.statValue}>{value}</span>
          <span className={styles.statLabel}>{label}</span>
        </div>
      ))}
    </div>
  );
}
