import type { ReactNode } from 'react';
import { KitField } from '@/ui/kit/KitField';
import { KitInput } from '@/ui/kit/KitControls';
import type { NumberText } from '../schoolForms';
import styles from './FormGrid.module.css';

/** Fields in aligned columns. */
export function FormGrid({ children }: { children: ReactNode }) {
  return <div className={styles.grid}>{children}</div>;
}

/** A row of actions under a form. */
export function FormActions({ children }: { children: ReactNode }) {
  return <div className={styles.actions}>{children}</div>;
}

export function TextField({
  label,
  value,
  onChange,
  hint,
  type = 'text',
  placeholder,
}: {
  label: string;
  value: string;
  onChange: (v: string) => void;
  hint?: string;
  type?: string;
  placeholder?: string;
}) {
  return (
    <KitField label={label} hint={hint}>
      <KitInput
        type={type}
        value={value}
        placeholder={placeholder}
        onChange={(e) => onChange(e.target.value)}
      />
    </KitField>
  );
}

/**
 * A number field keeps what was typed; the section settles it into its range when it is saved.
 * It is a text box, so it carries no range attributes: those belong to sliders and spin buttons.
 */
export function NumberField({
  label,
  value,
  onChange,
  hint,
}: {
  label: string;
  value: NumberText;
  onChange: (v: string) => void;
  hint?: string;
  /** The range the section settles the value into (its own check, on save). */
  min?: number;
  max?: number;
}) {
  return (
    <KitField label={label} hint={hint}>
      <KitInput
        inputMode="numeric"
        value={String(value)}
        onChange={(e) => onChange(e.target.value)}
      />
    </KitField>
  );
}

/** A value shown read-only, with "Not set" for an empty one. */
/**
 * A value shown, not edited. `identifier` marks a record id the school is meant to read (to quote
 * it to support), the one place such an id belongs on a screen.
 */
export function ReadOnlyValue({
  label,
  value,
  identifier = false,
}: {
  label: string;
  value: string;
  identifier?: boolean;
}) {
  return (
    <div className={styles.readOnly}>
      <span className={styles.readLabel}>{label}</span>
      <span
        className={value ? styles.readValue : styles.notSet}
        data-identifier={identifier || undefined}
      >
        {value || 'Not set'}
      </span>
    </div>
  );
}
