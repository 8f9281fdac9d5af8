import type { ReactNode } from 'react';
import styles from './FormContainer.module.css';

export interface FormContainerProps {
  showForm: boolean;
  /**
   * Hides the page entirely instead of dimming it, for forms that stand between a locked
   * computer and the data on screen.
   */
  opaque?: boolean;
  children?: ReactNode;
}

/** A full-window layer for a pop-up form, present only while `showForm` is set. */
export function FormContainer({ showForm, opaque = false, children }: FormContainerProps) {
  if (!showForm) return null;
  return (
    // Marked as a layer over the page, so a dialog beneath it leaves the keyboard to it.
    <div className={opaque ? `${styles.layer} ${styles.opaque}` : styles.layer} data-layer="modal">
      {children}
    </div>
  );
}
