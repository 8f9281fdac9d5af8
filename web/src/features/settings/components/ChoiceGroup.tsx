import type { ReactNode } from 'react';
import styles from './ChoiceGroup.module.css';

export interface Choice<V extends string> {
  value: V;
  label: string;
  hint?: ReactNode;
  disabled?: boolean;
}

/** One question answered by one of a few choices, as a labelled group of radio buttons. */
export function ChoiceGroup<V extends string>({
  name,
  label,
  hint,
  choices,
  value,
  onChange,
  disabled,
}: {
  name: string;
  label: string;
  hint?: ReactNode;
  choices: readonly Choice<V>[];
  value: V;
  onChange: (next: V) => void;
  disabled?: boolean;
}) {
  return (
    <fieldset className={styles.group} disabled={disabled}>
      <legend className={styles.legend}>{label}</legend>
      {hint ? <p className={styles.hint}>{hint}</p> : null}
      {choices.map((c) => (
        <label key={c.value} className={styles.choice}>
          <input
            type="radio"
            name={name}
            value={c.value}
            checked={value === c.value}
            disabled={c.disabled}
            onChange={() => onChange(c.value)}
          />
          <span className={styles.text}>
            <span>{c.label}</span>
            {c.hint ? <span className={styles.hint}>{c.hint}</span> : null}
          </span>
        </label>
      ))}
    </fieldset>
  );
}
