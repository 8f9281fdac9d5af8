import { useId, type ReactNode } from 'react';
import styles from './KitField.module.css';

/**
 * A label over its control, with an optional hint under it. A control that holds buttons of its
 * own must not sit inside a `<label>`: a click on it that is not on a button (the writing area of
 * a rich-text field, an option that has just left the page) is passed on to the first button.
 * Such a control is named by id (`htmlFor`, when it has an input to name) or, given `group`,
 * the field is a group named by its label.
 */
export function KitField({
  label,
  hint,
  htmlFor,
  group = false,
  children,
}: {
  label: ReactNode;
  hint?: ReactNode;
  htmlFor?: string;
  group?: boolean;
  children?: ReactNode;
}) {
  const ownId = useId();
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
  if (group) {
    return (
      <div className={styles.field} role="group" aria-labelledby={fieldLabelId(ownId)}>
        <span className={styles.label} id={fieldLabelId(ownId)}>
          {label}
        </span>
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
