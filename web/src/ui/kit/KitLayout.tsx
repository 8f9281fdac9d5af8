import type { ReactNode } from 'react';
import styles from './KitLayout.module.css';

/** A row of filters and actions above a list. */
export function KitToolbar({ children }: { children?: ReactNode }) {
  return <div className={styles.toolbar}>{children}</div>;
}

/** Fields side by side, wrapping on narrow windows. */
export function KitRow({ children }: { children?: ReactNode }) {
  return <div className={styles.row}>{children}</div>;
}
