import { createContext, useContext, useId, type ReactNode } from 'react';
import styles from './KitField.module.css';

/** What a field tells the kit control inside it: whether it failed, and what describes it. */
interface FieldState {
  invalid: boolean;
  describedBy?: string;
  /** The label's id, for a control that is not an input a label can name (a writing area). */
  labelledBy?: string;
}

const FieldContext = createContext<FieldState>({ invalid: false });

/**
 * The accessibility attributes a kit control takes from the field around it, merged with its
 * own: a failing field's control is marked invalid and described by its message (and hint).
 */
export function useFieldAria(own: { 'aria-invalid'?: unknown; 'aria-describedby'?: string }) {
  const field = useContext(FieldContext);
  const describedBy = [field.describedBy, own['aria-describedby']].filter(Boolean).join(' ');
  return {
    'aria-invalid':
      field.invalid || (own['aria-invalid'] !== undefined && own['aria-invalid'] !== false)
        ? true
        : undefined,
    'aria-describedby': describedBy || undefined,
  };
}

/** The id of the label of the field around a control, when the field names it by id. */
export const useFieldLabelId = () => useContext(FieldContext).labelledBy;

/** A field's message in the look of an error: the mark makes it more than a colour. */
export function FieldError({ id, children }: { id?: string; children: ReactNode }) {
  return (
    <span id={id} className={styles.error}>
      <svg viewBox="0 0 16 16" aria-hidden="true" className={styles.errorMark}>
        <circle cx="8" cy="8" r="7" />
        <path d="M8 4v5M8 11.2v.3" />
      </svg>
      {children}
    </span>
  );
}

/**
 * A label over its control, with an optional hint and error under it. The hint and the error
 * describe the control; they are kept outside the label so they never become part of its name.
 * A control that holds buttons of its own must not sit inside a `<label>`: a click on it that is
 * not on a button (the writing area of a rich-text field, an option that has just left the page)
 * is passed on to the first button. Such a control is named by id (`htmlFor`, when it has an
 * input to name) or, given `group`, the field is a group named by its label.
 */
export function KitField({
  label,
  hint,
  error,
  htmlFor,
  group = false,
  children,
}: {
  label: ReactNode;
  hint?: ReactNode;
  /** Why the value is refused; the control is then marked invalid and described by it. */
  error?: ReactNode;
  htmlFor?: string;
  group?: boolean;
  children?: ReactNode;
}) {
  const ownId = useId();
  const hintId = `${ownId}-hint`;
  const errorId = `${ownId}-error`;
  const state: FieldState = {
    invalid: !!error,
    describedBy: [error ? errorId : '', hint ? hintId : ''].filter(Boolean).join(' ') || undefined,
    labelledBy: group ? fieldLabelId(ownId) : undefined,
  };
  const notes = (
    <>
      {error ? <FieldError id={errorId}>{error}</FieldError> : null}
      {hint ? (
        <span id={hintId} className={styles.hint}>
          {hint}
        </span>
      ) : null}
    </>
  );
  const control = <FieldContext.Provider value={state}>{children}</FieldContext.Provider>;
  if (htmlFor) {
    return (
      <div className={styles.field}>
        <label className={styles.label} htmlFor={htmlFor} id={fieldLabelId(htmlFor)}>
          {label}
        </label>
        {control}
        {notes}
      </div>
    );
  }
  if (group) {
    return (
      <div
        className={styles.field}
        role="group"
        aria-labelledby={fieldLabelId(ownId)}
        aria-describedby={state.describedBy}
      >
        <span className={styles.label} id={fieldLabelId(ownId)}>
          {label}
        </span>
        {control}
        {notes}
      </div>
    );
  }
  return (
    <div className={styles.field}>
      <label className={styles.field}>
        <span className={styles.label}>{label}</span>
        {control}
      </label>
      {notes}
    </div>
  );
}

/** The id of the label a `KitField` gives the control with this id. */
export const fieldLabelId = (controlId: string) => `${controlId}-label`;
