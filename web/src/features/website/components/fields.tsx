// The website screens' form fields: labelled inputs over the page kit, with the site's limits.
import { useId, type ReactNode } from 'react';
import { KitField, KitInput, KitTextArea } from '@/ui/kit';
import { RichTextEditor } from '@/ui/richtext';
import styles from '../website.module.css';

export function TextField({
  label,
  value,
  onChange,
  max,
  hint,
  placeholder,
  type = 'text',
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
  max?: number;
  hint?: ReactNode;
  placeholder?: string;
  type?: string;
}) {
  return (
    <KitField label={label} hint={hint}>
      <KitInput
        type={type}
        value={value}
        maxLength={max}
        placeholder={placeholder}
        onChange={(e) => onChange(e.target.value)}
      />
    </KitField>
  );
}

export function AreaField({
  label,
  value,
  onChange,
  max,
  hint,
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
  max?: number;
  hint?: ReactNode;
}) {
  return (
    <KitField label={label} hint={hint}>
      <KitTextArea
        value={value}
        maxLength={max}
        rows={4}
        onChange={(e) => onChange(e.target.value)}
      />
    </KitField>
  );
}

export function RichField({
  label,
  value,
  onChange,
  hint,
}: {
  label: string;
  value: string;
  onChange: (html: string) => void;
  hint?: string;
}) {
  const id = useId();
  return (
    <div className={styles.stack} role="group" aria-labelledby={id}>
      <span id={id}>{label}</span>
      <RichTextEditor state={value} onChange={onChange} labelledBy={id} />
      {hint ? <span className={styles.muted}>{hint}</span> : null}
    </div>
  );
}

export function CheckField({
  label,
  checked,
  onChange,
  hint,
  disabled,
}: {
  label: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  hint?: string;
  disabled?: boolean;
}) {
  return (
    <div>
      <label className={styles.checkbox}>
        <input
          type="checkbox"
          checked={checked}
          disabled={disabled}
          onChange={(e) => onChange(e.target.checked)}
        />
        {label}
      </label>
      {hint ? <p className={styles.muted}>{hint}</p> : null}
    </div>
  );
}

/** A titled block of one screen. */
export function Section({
  title,
  hint,
  children,
  actions,
}: {
  title: string;
  hint?: string;
  children?: ReactNode;
  actions?: ReactNode;
}) {
  return (
    <section className={styles.card} aria-label={title}>
      <div className={styles.between}>
        <h2 className={styles.cardTitle}>{title}</h2>
        {actions}
      </div>
      {hint ? <p className={styles.muted}>{hint}</p> : null}
      {children}
    </section>
  );
}
