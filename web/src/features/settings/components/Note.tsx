import type { ReactNode } from 'react';
import styles from './Note.module.css';

/** A standing tip inside a section. */
export function Note({ children }: { children: ReactNode }) {
  return (
    <p className={styles.note} role="note">
      {children}
    </p>
  );
}
