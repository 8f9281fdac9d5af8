// The page kit's form controls; one look for inputs, text areas and selects.
import type { InputHTMLAttributes, SelectHTMLAttributes, TextareaHTMLAttributes } from 'react';
import { enumLabel } from '@tvh/common/naming/textCase';
import type { DateFieldKind } from '../dates/dateFieldText';
import { keepChosenValue } from './chosenValue';
import { KitDateInput } from './KitDateInput';
import { useFieldAria } from './KitField';
import styles from './KitControls.module.css';

const join = (...names: Array<string | undefined>) => names.filter(Boolean).join(' ');

const DATE_KINDS: ReadonlySet<string> = new Set(['date', 'datetime-local', 'month']);

/** Date kinds go through the one date field, which reads and shows them day first. */
export function KitInput({ className, ...rest }: InputHTMLAttributes<HTMLInputElement>) {
  const aria = useFieldAria(rest);
  if (rest.type && DATE_KINDS.has(rest.type)) {
    const { type, value, defaultValue, min, max, ...others } = rest;
    return (
      <KitDateInput
        {...others}
        {...aria}
        type={type as DateFieldKind}
        value={value === undefined ? undefined : String(value)}
        defaultValue={defaultValue === undefined ? undefined : String(defaultValue)}
        min={min === undefined ? undefined : String(min)}
        max={max === undefined ? undefined : String(max)}
        className={join(styles.control, className)}
      />
    );
  }
  return <input {...rest} {...aria} className={join(styles.control, className)} />;
}

export function KitTextArea({
  className,
  rows = 3,
  ...rest
}: TextareaHTMLAttributes<HTMLTextAreaElement>) {
  const aria = useFieldAria(rest);
  return (
    <textarea
      {...rest}
      {...aria}
      rows={rows}
      className={join(styles.control, styles.area, className)}
    />
  );
}

export type KitOption = string | number | readonly [string | number, string];

export interface KitSelectProps extends SelectHTMLAttributes<HTMLSelectElement> {
  options: readonly KitOption[];
  placeholder?: string;
}

/** Options are bare values (labelled as enumeration words) or [value, label] pairs. */
export function KitSelect({ options, placeholder, className, onChange, ...rest }: KitSelectProps) {
  const aria = useFieldAria(rest);
  return (
    <select
      {...rest}
      {...aria}
      onChange={
        onChange &&
        ((event) => {
          keepChosenValue(event.nativeEvent, event.currentTarget);
          onChange(event);
        })
      }
      className={join(styles.control, className)}
    >
      {placeholder !== undefined ? <option value="">{placeholder}</option> : null}
      {options.map((option) => {
        const [value, label] = Array.isArray(option)
          ? (option as readonly [string | number, string])
          : [option as string | number, enumLabel(option)];
        return (
          <option key={String(value)} value={value}>
            {label}
          </option>
        );
      })}
    </select>
  );
}
