import styles from './StaffRegister.module.css';

/** One figure of a register's day: label, value and an optional line under it. */
export type RegisterCard = readonly [label: string, value: string | number, sub?: string];

export function RegisterCards({ cards }: { cards: readonly RegisterCard[] }) {
  return (
    <div className={styles.cards}>
      {cards.map(([label, value, sub]) => (
        <div key={label} className={styles.card} role="group" aria-label={label}>
          <span className={styles.cardLabel}>{label}</span>
          <span className={styles.cardValue}>{value}</span>
          {sub ? <span className={styles.cardSub}>{sub}</span> : null}
        </div>
      ))}
    </div>
  );
}
