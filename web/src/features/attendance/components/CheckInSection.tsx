import type { ReactNode } from 'react';
import styles from './CheckIn.module.css';

/** One titled card of the check-in tab. */
export function CheckInSection({
  title,
  hint,
  children,
}: {
  title: string;
  hint: string;
  children: ReactNode;
}) {
  return (
    <section className={styles.card} aria-label={title}>
      <header className={styles.cardHead}>
        <h2 className={styles.cardTitle}>{title}</h2>
        <p className={styles.hint}>{hint}</p>
      </header>
      {children}
    </section>
  );
}
