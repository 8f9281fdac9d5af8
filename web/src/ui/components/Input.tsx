// The older kit's validated input. It shows exactly what the user types and hands the form
// the trimmed value: trimming the shown text would swallow the space between two words.
import { useEffect, useId, useRef, useState, type ChangeEvent } from 'react';
import { FieldError } from '../kit/KitField';
import { useNotify } from '../kit/useNotify';
import { isInvalidInput, lengthRefusal, type InputType } from './inputRules';
import styles from './Input.module.css';

export interface InputProps {
  type?: InputType;
  value?: string | number;
  onChange?: (value: string | number) => void;
  label?: string;
  name?: string;
  id?: string;
  min?: number;
  len?: number;
  useValue?: boolean;
  IsTouched?: boolean;
  setIsTouched?: (touched: boolean) => void;
  placeholderIfValid?: string;
  placeholderIfInvalid?: string;
  /** An SVG path drawn as the field's icon. */
  path?: string;
  className?: string;
  disabled?: boolean;
}

const shownOf = (v: unknown) => (v === null || v === undefined ? '' : String(v));

export function Input({
  type = 'text',
  value,
  onChange,
  label,
  name,
  id,
  min,
  len,
  useValue = false,
  IsTouched = false,
  setIsTouched,
  placeholderIfValid,
  placeholderIfInvalid,
  path,
  className,
  disabled,
}: InputProps) {
  const ownId = useId();
  const notify = useNotify();
  const [shown, setShown] = useState(() => shownOf(value));
  // The form's value changes from outside (a reset, a loaded record) replace the shown text
  // unless they are just the trimmed form of what is already shown.
  const handed = useRef<string | number | undefined>(value);
  useEffect(() => {
    if (value !== handed.current) {
      handed.current = value;
      setShown(shownOf(value));
    }
  }, [value]);

  // Leaving a field marks it touched only once something was typed in it: tabbing past empty
  // fields says nothing; the form's submit marks every field.
  const [edited, setEdited] = useState(false);
  const invalid = isInvalidInput(type, type === 'number' ? shown : shown.trim(), min);
  const showInvalid = IsTouched && invalid;

  const change = (event: ChangeEvent<HTMLInputElement>) => {
    const raw = event.target.value;
    if (len !== undefined && raw.length > len) {
      notify('error', lengthRefusal(len));
      return;
    }
    setShown(raw);
    setEdited(true);
    let next: string | number;
    if (type === 'number') next = raw === '' ? '' : Number(raw);
    else next = useValue ? raw : raw.trim();
    handed.current = next;
    onChange?.(next);
  };

  const inputId = id ?? ownId;
  const errorId = `${inputId}-error`;
  return (
    <div className={[styles.field, className].filter(Boolean).join(' ')}>
      {label ? (
        <label className={styles.label} htmlFor={inputId}>
          {label}
        </label>
      ) : null}
      <div className={showInvalid ? `${styles.box} ${styles.invalid}` : styles.box}>
        {path ? (
          <svg className={styles.icon} viewBox="0 0 24 24" aria-hidden="true">
            <path d={path} />
          </svg>
        ) : null}
        <input
          id={inputId}
          name={name}
          type={type}
          className={styles.input}
          value={shown}
          onChange={change}
          onBlur={() => {
            if (edited) setIsTouched?.(true);
          }}
          placeholder={showInvalid ? placeholderIfInvalid : placeholderIfValid}
          // Without a label the placeholder names the field; the name must not turn into the
          // error when the placeholder does.
          aria-label={label ? undefined : placeholderIfValid}
          aria-invalid={showInvalid}
          aria-describedby={showInvalid && placeholderIfInvalid ? errorId : undefined}
          autoComplete={type === 'password' ? 'current-password' : undefined}
          disabled={disabled}
        />
      </div>
      {/* The placeholder's warning is gone at the first letter typed; this stays while it holds. */}
      {showInvalid && placeholderIfInvalid ? (
        <FieldError id={errorId}>{placeholderIfInvalid}</FieldError>
      ) : null}
    </div>
  );
}
