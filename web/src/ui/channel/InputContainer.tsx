import type { ReactNode } from 'react';
import styles from './overlays.module.css';

/** A fixed, dimmed, full-window layer that centres a page's pop-up form while `showInput` is set. */
export function InputContainer({
  showInput,
  children,
}: {
  showInput: boolean;
  children?: ReactNode;
}) {
  if (!showInput) return null;
  return <div className={styles.inputLayer}>{children}</div>;
}
