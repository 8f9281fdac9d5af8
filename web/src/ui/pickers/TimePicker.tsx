import { useId } from 'react';
import type { TimePart, TimeParts } from './timeText';
import styles from './TimePicker.module.css';

const HOURS = Array.from({ length: 12 }, (_, i) => String(i + 1).padStart(2, '0'));
const MINUTES = Array.from({ length: 60 }, (_, i) => String(i).padStart(2, '0'));
const PERIODS = ['AM', 'PM'];

interface TimePickerProps {
  time: TimeParts;
  changeTime: (part: TimePart, value: string) => void;
  disabled?: boolean;
}

const FIELDS: ReadonlyArray<{
  part: TimePart;
  label: string;
  placeholder: string;
  values: string[];
}> = [
  { part: 'hour', label: 'Hour:', placeholder: 'H', values: HOURS },
  { part: 'minute', label: 'Minute:', placeholder: 'M', values: MINUTES },
  { part: 'period', label: 'Period:', placeholder: 'P', values: PERIODS },
];

/** Hour, minute and AM/PM selects; the caller keeps the parts and turns them into text. */
export function TimePicker({ time, changeTime, disabled }: TimePickerProps) {
  const id = useId();
  return (
    <div className={styles.picker}>
      {FIELDS.map(({ part, label, placeholder, values }) => (
        <div className={styles.part} key={part}>
          <label className={styles.label} htmlFor={`${id}-${part}`}>
            {label}
          </label>
          <select
            id={`${id}-${part}`}
            className={styles.select}
            value={time[part]}
            disabled={disabled}
            onChange={(e) => changeTime(part, e.target.value)}
          >
            <option value="" disabled>
              {placeholder}
            </option>
            {values.map((value) => (
              <option key={value} value={value}>
                {value}
              </option>
            ))}
          </select>
        </div>
      ))}
    </div>
  );
}
