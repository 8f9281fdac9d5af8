import type { ReactNode } from 'react';
import styles from './KitField.module.css';

/**
 * A label over its control, with an optional hint under it. Given `htmlFor`, the label names its
 * control by id instead of wrapping it: a control that swaps its own buttons in and out (a
 * picker) must not sit inside a label, whose click would land on whichever button comes first.
 */
export function KitField({
  label,
  hint,
  htmlFor,
  children,
}: {
  label: ReactNode;
  hint?: ReactNode;
  htmlFor?: string;
  children?: ReactNode;
}) {
  const hintLine = hint ? <span className={styles.hint}>{hint}</span> : null;
  if (htmlFor) {
    return (
      <div className={styles.field}>
        <label className={styles.label} htmlFor={htmlFor} id={fieldLabelId(htmlFor)}>
          {label}
        </label>
        {children}
        {hintLine}
      </div>
    );
  }
  return (
    <label className={styles.field}>
      <span className={styles.label}>{label}</span>
      {children}
      {hintLine}
    </label>
  );
}

/** The id of the label a `KitField` gives the control with this id. */
export const fieldLabelId = (controlId: string) => `${controlId}-label`;
