import styles from './StaffCard.module.css';

/** A ring filled by rating ÷ 5: green from 80 %, amber from 60 %, red below. */
export function RatingRing({ rating }: { rating: number }) {
  const percent = Math.max(0, Math.min(100, Math.round((rating / 5) * 100)));
  const tone = percent >= 80 ? styles.good : percent >= 60 ? styles.fair : styles.poor;
  return (
    <span
      className={`${styles.ring} ${tone}`}
      style={{ '--fill': `${percent}%` } as React.CSSProperties}
      role="img"
      aria-label={`Rating ${percent}%`}
    >
      <span className={styles.ringValue}>{percent}%</span>
    </span>
  );
}
