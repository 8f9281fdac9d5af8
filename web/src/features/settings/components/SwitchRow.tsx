import type { ReactNode } from 'react';
import styles from './SwitchRow.module.css';

/** A labelled on/off switch with an optional line under its label. */
export function SwitchRow({
  label,
  hint,
  checked,
  onChange,
  disabled,
}: {
  label: string;
  hint?: ReactNode;
  checked: boolean;
  onChange: (next: boolean) => void;
  disabled?: boolean;
}) {
  return (
    <label className={styles.row}>
      <span className={styles.text}>
        <span className={styles.label}>{label}</span>
        {hint ? <span className={styles.hint}>{hint}</span> : null}
      </span>
      <input
        type="checkbox"
        role="switch"
        className={styles.switch}
        checked={checked}
        disabled={disabled}
        onChange={(e) => onChange(e.target.checked)}
      />
    </label>
  );
}

export interface SwitchSpec {
  key: string;
  label: string;
  hint?: string;
}

/** Switches over one flat object of booleans. */
export function SwitchList<F extends Record<string, unknown>>({
  specs,
  form,
  onChange,
}: {
  specs: readonly SwitchSpec[];
  form: F;
  onChange: (key: string, value: boolean) => void;
}) {
  return (
    <div className={styles.list}>
      {specs.map((s) => (
        <SwitchRow
          key={s.key}
          label={s.label}
          hint={s.hint}
          checked={form[s.key] === true}
          onChange={(v) => onChange(s.key, v)}
        />
      ))}
    </div>
  );
}
