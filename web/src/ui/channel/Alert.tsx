import type { ReactNode } from 'react';
import styles from './overlays.module.css';

/** A dimmed layer above the page holding a dialog, while `showForm` is set. */
export function Alert({ showForm, children }: { showForm: boolean; children?: ReactNode }) {
  if (!showForm) return null;
  return <div className={styles.alertLayer}>{children}</div>;
}
