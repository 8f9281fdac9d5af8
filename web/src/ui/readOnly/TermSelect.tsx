import { useId } from 'react';
import styles from './TermSelect.module.css';

export interface TermOption {
  id: string;
  name?: string | null;
}

export interface TermSelectProps {
  terms: readonly TermOption[];
  value: string | null;
  onChange: (termId: string | null) => void;
  /** Offers "All terms" first (the default); choosing it gives null. */
  allowAll?: boolean;
}

export function TermSelect({ terms, value, onChange, allowAll = true }: TermSelectProps) {
  const id = useId();
  // With nothing to choose, the box says so rather than standing empty.
  const nothing = !allowAll && terms.length === 0;
  return (
    <div className={styles.termSelect}>
      <label htmlFor={id} className={styles.label}>
        Term
      </label>
      <select
        id={id}
        className={styles.select}
        value={value ?? ''}
        disabled={nothing}
        onChange={(e) => onChange(e.target.value === '' ? null : e.target.value)}
      >
        {allowAll ? <option value="">All terms</option> : null}
        {nothing ? <option value="">No terms yet</option> : null}
        {terms.map((t, i) => (
          <option key={t.id} value={t.id}>
            {t.name || `Term ${i + 1}`}
          </option>
        ))}
      </select>
    </div>
  );
}
