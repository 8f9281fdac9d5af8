// The windows of a week written out per day, read-only.
import { minutesText } from '@tvh/common/timeWindows/clockMinutes';
import { WEEKDAYS, type AvailabilityWindow } from '@tvh/common/timeWindows/windows';
import { dayTitle } from './dayNames';
import styles from './Availability.module.css';

export interface AvailabilitySummaryProps {
  windows: readonly AvailabilityWindow[];
  title: string;
  emptyNote: string;
}

export function AvailabilitySummary({ windows, title, emptyNote }: AvailabilitySummaryProps) {
  const days = WEEKDAYS.map((day) => ({
    day,
    ranges: windows.filter((w) => w.day === day),
  })).filter((d) => d.ranges.length > 0);
  return (
    <section className={styles.summary} aria-label={title}>
      <h4 className={styles.summaryTitle}>{title}</h4>
      {days.length === 0 ? (
        <p className={styles.note}>{emptyNote}</p>
      ) : (
        <ul className={styles.summaryList}>
          {days.map(({ day, ranges }) => (
            <li key={day}>
              <strong>{dayTitle(day)}:</strong>{' '}
              {ranges.map((r) => `${minutesText(r.start)} – ${minutesText(r.end)}`).join(', ')}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
