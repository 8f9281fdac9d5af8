// A titled group of checkboxes. A fieldset, not a label: a label around several checkboxes
// would give its title to the first of them as part of its name.
import styles from './Continuity.module.css';

export interface Choice {
  id: string;
  label: string;
}

export function ChoiceGroup({
  legend,
  hint,
  options,
  chosen,
  onChange,
}: {
  legend: string;
  hint?: string;
  options: readonly Choice[];
  chosen: readonly string[];
  /** The choices in the order they were ticked. */
  onChange: (next: string[]) => void;
}) {
  return (
    <fieldset className={styles.group}>
      <legend className={styles.legend}>{legend}</legend>
      <span className={styles.kinds}>
        {options.map((o) => (
          <label key={o.id} className={styles.check}>
            <input
              type="checkbox"
              checked={chosen.includes(o.id)}
              onChange={(e) =>
                onChange(
                  e.target.checked
                    ? [...chosen.filter((id) => id !== o.id), o.id]
                    : chosen.filter((id) => id !== o.id),
                )
              }
            />
            {o.label}
          </label>
        ))}
      </span>
      {hint ? <span className={styles.hint}>{hint}</span> : null}
    </fieldset>
  );
}
