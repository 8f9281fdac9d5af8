import { useId, useState } from 'react';
import { roleWords } from '../roleWords';
import styles from './RoleChooser.module.css';

export interface RoleChoice {
  value: string;
  label: string;
}

export interface RoleChooserProps {
  /** The role on show, named in "You are not a …?". */
  current: string;
  /** "Log in as" or "Signup as". */
  prompt: string;
  choices: readonly RoleChoice[];
  onChoose: (value: string) => void;
}

/** "You are not an admin? Click here", which opens a list of the other ways in. */
export function RoleChooser({ current, prompt, choices, onChoose }: RoleChooserProps) {
  const [open, setOpen] = useState(false);
  const id = useId();
  if (!open) {
    return (
      <p className={styles.line}>
        {`You are not ${roleWords(current).person}?`}
        <button type="button" className={styles.link} onClick={() => setOpen(true)}>
          Click here
        </button>
      </p>
    );
  }
  return (
    <p className={styles.line}>
      <label htmlFor={id}>{prompt}</label>
      <select
        id={id}
        className={styles.select}
        value=""
        onChange={(e) => {
          if (!e.target.value) return;
          onChoose(e.target.value);
          setOpen(false);
        }}
      >
        <option value="">Select</option>
        {choices.map((c) => (
          <option key={c.value} value={c.value}>
            {c.label}
          </option>
        ))}
      </select>
    </p>
  );
}
