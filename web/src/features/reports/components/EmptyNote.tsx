// The note a report list shows in place of its rows: nothing there, still loading, or why not.
import type { ReactNode } from 'react';
import styles from './EmptyNote.module.css';

export function EmptyNote({ alert = false, children }: { alert?: boolean; children: ReactNode }) {
  return (
    <p className={styles.empty} role={alert ? 'alert' : undefined}>
      {children}
    </p>
  );
}
