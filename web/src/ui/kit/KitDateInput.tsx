// The application's one date field. WebKitGTK draws a native date field in the order of the
// process locale (month first on a US-configured computer), so the field is a text field that
// shows and reads day first and hands the page the ISO value records keep.
import { useEffect, useId, useRef, useState } from 'react';
import type { ChangeEvent, FocusEvent, FormEvent, InputHTMLAttributes } from 'react';
import {
  DATE_FIELD_PATTERN,
  type DateFieldKind,
  dateFieldError,
  dateFieldText,
  isPlainDay,
  parseDateFieldText,
} from '../dates/dateFieldText';
import styles from './KitDateInput.module.css';

export interface KitDateInputProps
  extends Omit<
    InputHTMLAttributes<HTMLInputElement>,
    'type' | 'value' | 'defaultValue' | 'min' | 'max'
  > {
  type?: DateFieldKind;
  /** The ISO value ("2026-09-07", "2026-09-07T08:30" or "2026-09"), "" for none. */
  value?: string | null;
  defaultValue?: string;
  min?: string;
  max?: string;
}

const join = (...names: Array<string | undefined | false>) => names.filter(Boolean).join(' ');

/**
 * `onChange` receives the change with `target.value` the ISO value, as a native date field
 * reports it: "" while the text is empty or not a date, so a page never keeps a value the field
 * no longer shows. The typed text stays as it is, with the reason under it. A date outside
 * `min`/`max` is said so under the field but still handed on, as a native field does, so the
 * page's own check (which knows why the bound is there) has its say.
 */
export function KitDateInput({
  type = 'date',
  value,
  defaultValue,
  min,
  max,
  name,
  className,
  onChange,
  onBlur,
  onInvalid,
  placeholder,
  ...rest
}: KitDateInputProps) {
  const controlled = value !== undefined;
  const stored = (controlled ? value : defaultValue) ?? '';
  const [text, setText] = useState(() => dateFieldText(type, stored));
  const [iso, setIso] = useState(stored);
  const [error, setError] = useState('');
  const [touched, setTouched] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const errorId = useId();
  const noteId = useId();

  // A value set from outside (a reset, another control) replaces the text, unless the text
  // already names that value (as typed, or as an ISO value a script set) or is a refused text
  // the page answered by clearing its value.
  const typedText = useRef(text);
  typedText.current = text;
  useEffect(() => {
    if (!controlled) return;
    const current = value ?? '';
    setIso(current);
    const parsed = parseDateFieldText(type, typedText.current);
    if (parsed === current || (current === '' && parsed === null)) return;
    setText(dateFieldText(type, current));
    setError('');
  }, [controlled, value, type]);

  useEffect(() => {
    input.current?.setCustomValidity(error);
  }, [error]);

  const refusal = touched ? error : '';
  // A plain day in a date-and-time field is read at midnight: said while it is typed, so
  // the time it takes is never a surprise (leaving the field writes it out in full).
  const dayNote =
    !error && isPlainDay(type, text)
      ? `Read as ${dateFieldText(type, parseDateFieldText(type, text))}`
      : '';
  // A text that is no date at all: a form checks for it before it saves, so what was typed is
  // never dropped for an empty value.
  const unread = parseDateFieldText(type, text) === null;

  function change(event: ChangeEvent<HTMLInputElement>) {
    const typed = event.target.value;
    setText(typed);
    const reason = dateFieldError(type, typed, { min, max });
    setError(reason);
    const next = parseDateFieldText(type, typed) ?? '';
    setIso(next);
    if (next === iso) return;
    const target = { value: next, name: name ?? '', id: event.target.id, type };
    onChange?.(
      Object.create(event, {
        target: { value: target },
        currentTarget: { value: target },
      }) as ChangeEvent<HTMLInputElement>,
    );
  }

  function blur(event: FocusEvent<HTMLInputElement>) {
    setTouched(true);
    // Once left, a good date reads in the field's own form, whatever form it was typed in.
    if (!error) setText(dateFieldText(type, parseDateFieldText(type, text) ?? ''));
    onBlur?.(event);
  }

  // A form's validity check reaching this field shows its reason, as leaving it would.
  function invalid(event: FormEvent<HTMLInputElement>) {
    setTouched(true);
    onInvalid?.(event);
  }

  return (
    <span className={styles.field}>
      <input
        {...rest}
        ref={input}
        type="text"
        inputMode="numeric"
        autoComplete="off"
        data-date-field={type}
        placeholder={placeholder ?? DATE_FIELD_PATTERN[type]}
        className={join(className, refusal && styles.refused)}
        value={text}
        aria-invalid={refusal || rest['aria-invalid'] ? true : undefined}
        aria-describedby={
          join(refusal && errorId, dayNote && noteId, rest['aria-describedby']) || undefined
        }
        data-unread={unread ? '' : undefined}
        onChange={change}
        onBlur={blur}
        onInvalid={invalid}
      />
      {name ? <input type="hidden" name={name} value={iso} /> : null}
      {refusal ? (
        <span id={errorId} role="alert" className={styles.error}>
          {refusal}
        </span>
      ) : null}
      {dayNote ? (
        <span id={noteId} className={styles.note}>
          {dayNote}
        </span>
      ) : null}
    </span>
  );
}
