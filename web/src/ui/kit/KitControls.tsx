// The page kit's form controls; one look for inputs, text areas and selects.
import type { InputHTMLAttributes, SelectHTMLAttributes, TextareaHTMLAttributes } from 'react';
import { enumLabel } from '../naming/textCase';
import styles from './KitControls.module.css';

const join = (...names: Array<string | undefined>) => names.filter(Boolean).join(' ');

export function KitInput({ className, ...rest }: InputHTMLAttributes<HTMLInputElement>) {
  return <input {...rest} className={join(styles.control, className)} />;
}

export function KitTextArea({
  className,
  rows = 3,
  ...rest
}: TextareaHTMLAttributes<HTMLTextAreaElement>) {
  return (
    <textarea {...rest} rows={rows} className={join(styles.control, styles.area, className)} />
  );
}

export type KitOption = string | number | readonly [string | number, string];

export interface KitSelectProps extends SelectHTMLAttributes<HTMLSelectElement> {
  options: readonly KitOption[];
  placeholder?: string;
}

/** Options are bare values (labelled as enumeration words) or [value, label] pairs. */
export function KitSelect({ options, placeholder, className, ...rest }: KitSelectProps) {
  return (
    <select {...rest} className={join(styles.control, className)}>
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
