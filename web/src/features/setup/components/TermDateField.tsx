import { useState } from 'react';
import { Calendar } from '@/ui/components/Calendar';
import styles from './TermDateField.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

interface TermDateFieldProps {
  label: string;
  /** "start" or "end": the calendar's caption says which date it picks. */
  edge: 'start' | 'end';
  value: string;
  onChange: (iso: string) => void;
  disabled?: boolean;
}

const shown = (iso: string) => formatDate(iso);

/** A term date: a button that opens the calendar, showing the chosen day once there is one. */
export function TermDateField({ label, edge, value, onChange, disabled }: TermDateFieldProps) {
  const [open, setOpen] = useState(false);
  return (
    <div className={styles.field}>
      <span className={styles.label}>{label}</span>
      <button
        type="button"
        className={styles.button}
        aria-label={`${label}: ${shown(value) || 'Pick date'}`}
        onClick={() => setOpen((o) => !o)}
        disabled={disabled}
      >
        {shown(value) || 'Pick date'}
      </button>
      {open ? (
        <div className={styles.popover} role="dialog" aria-label={`Pick term ${edge} date`}>
          <p className={styles.caption}>Pick term {edge} date</p>
          <Calendar
            activeDate={value || undefined}
            useActiveDate={!!value}
            onClick={(day) => {
              // Noon keeps the chosen day the same in every time zone the record is read in.
              const picked = new Date(day.getFullYear(), day.getMonth(), day.getDate(), 12);
              onChange(picked.toISOString());
              setOpen(false);
            }}
          />
        </div>
      ) : null}
    </div>
  );
}
