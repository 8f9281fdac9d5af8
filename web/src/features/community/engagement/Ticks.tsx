// A set of check boxes under one legend: the classes, houses or activities a record names.
import styles from './engagement.module.css';

export function Ticks({
  legend,
  choices,
  picked,
  onChange,
}: {
  legend: string;
  choices: readonly { id: string; label: string }[];
  picked: readonly string[];
  onChange: (next: string[]) => void;
}) {
  return (
    <fieldset className={styles.ticks}>
      <legend>{legend}</legend>
      {choices.map((c) => (
        <label key={c.id} className={styles.tick}>
          <input
            type="checkbox"
            checked={picked.includes(c.id)}
            onChange={(e) =>
              onChange(e.target.checked ? [...picked, c.id] : picked.filter((id) => id !== c.id))
            }
          />
          {c.label}
        </label>
      ))}
    </fieldset>
  );
}
