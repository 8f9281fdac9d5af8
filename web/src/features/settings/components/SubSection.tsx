import type { ReactNode } from 'react';
import styles from './SubSection.module.css';

/** A titled part of a settings card, set off from what stands above it. */
export function SubSection({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <section className={styles.section} aria-label={title}>
      <h3 className={styles.title}>{title}</h3>
      {children}
    </section>
  );
}
