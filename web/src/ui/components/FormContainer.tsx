import type { ReactNode } from 'react';
import styles from './FormContainer.module.css';

/** A full-window layer for a pop-up form, present only while `showForm` is set. */
export function FormContainer({ showForm, children }: { showForm: boolean; children?: ReactNode }) {
  if (!showForm) return null;
  return <div className={styles.layer}>{children}</div>;
}
