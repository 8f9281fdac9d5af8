// A month calendar with month and year views.
import { useEffect, useMemo, useState, type FocusEvent, type KeyboardEvent } from 'react';
import { calendarDay, dayKey, dayKeys, monthWeeks } from './calendarDays';
import styles from './Calendar.module.css';
import { MONTH_NAMES } from '@tvh/common/dates/monthNames';

export interface CalendarProps {
  fadedDates?: readonly unknown[];
  highlightedDates?: readonly unknown[];
  invalidDates?: readonly unknown[];
  disabledDates?: (day: Date) => boolean;
  hideWeekEnds?: boolean;
  activeDate?: unknown;
  useActiveDate?: boolean;
  onClick?: (day: Date) => void;
  onBlur?: () => void;
  /** Today, for tests. */
  today?: Date;
}

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const DAYS = ['Su', 'Mo', 'Tu', 'We', 'Th', 'Fr', 'Sa'];

type View = 'dates' | 'months' | 'years';

const activate = (run: () => void) => (event: KeyboardEvent) => {
  if (event.key === 'Enter' || event.key === ' ') {
    event.preventDefault();
    run();
  }
};

/** A day's button says the day in full, its shown number included ("Saturday, 8 March 2025"). */
export const dayName = (day: Date) =>
  day.toLocaleDateString('en-GB', {
    weekday: 'long',
    day: 'numeric',
    month: 'long',
    year: 'numeric',
  });

export function Calendar({
  fadedDates,
  highlightedDates,
  invalidDates,
  disabledDates,
  hideWeekEnds = false,
  activeDate,
  useActiveDate = false,
  onClick,
  onBlur,
  today = new Date(),
}: CalendarProps) {
  const active = calendarDay(activeDate);
  const start = (useActiveDate && active) || today;
  const [shown, setShown] = useState({ year: start.getFullYear(), month: start.getMonth() });
  const [view, setView] = useState<View>('dates');
  const activeKey = active ? dayKey(active) : null;

  useEffect(() => {
    if (!useActiveDate || !activeKey) return;
    const d = calendarDay(activeDate)!;
    setShown({ year: d.getFullYear(), month: d.getMonth() });
    // Follows the active day, not the identity of the value that names it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [useActiveDate, activeKey]);

  const faded = useMemo(() => dayKeys(fadedDates), [fadedDates]);
  const highlighted = useMemo(() => dayKeys(highlightedDates), [highlightedDates]);
  const invalid = useMemo(() => dayKeys(invalidDates), [invalidDates]);
  const todayKey = dayKey(today);

  const moveMonth = (by: number) => {
    const d = new Date(shown.year, shown.month + by, 1);
    setShown({ year: d.getFullYear(), month: d.getMonth() });
  };
  const moveYear = (by: number) => setShown({ ...shown, year: shown.year + by });

  const blur = (event: FocusEvent<HTMLDivElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) onBlur?.();
  };

  return (
    <div className={styles.calendar} onBlur={blur}>
      <div className={styles.heading}>
        <div className={styles.part}>
          <button
            type="button"
            className={styles.step}
            aria-label="Previous year"
            onClick={() => moveYear(-1)}
          >
            ‹
          </button>
          <span
            role="button"
            tabIndex={0}
            className={styles.label}
            onClick={() => setView('years')}
            onKeyDown={activate(() => setView('years'))}
          >
            {shown.year}
          </span>
          <button
            type="button"
            className={styles.step}
            aria-label="Next year"
            onClick={() => moveYear(1)}
          >
            ›
          </button>
        </div>
        <div className={styles.part}>
          <button
            type="button"
            className={styles.step}
            aria-label="Previous month"
            onClick={() => moveMonth(-1)}
          >
            ‹
          </button>
          <span
            role="button"
            tabIndex={0}
            className={styles.label}
            onClick={() => setView('months')}
            onKeyDown={activate(() => setView('months'))}
          >
            {MONTH_NAMES[shown.month]}
          </span>
          <button
            type="button"
            className={styles.step}
            aria-label="Next month"
            onClick={() => moveMonth(1)}
          >
            ›
          </button>
        </div>
      </div>

      {view === 'months' ? (
        <div className={styles.choices}>
          {MONTHS.map((name, month) => (
            <button
              key={name}
              type="button"
              className={styles.choice}
              onClick={() => {
                setShown({ ...shown, month });
                setView('dates');
              }}
            >
              {name}
            </button>
          ))}
        </div>
      ) : view === 'years' ? (
        <div className={`${styles.choices} ${styles.years}`}>
          {Array.from({ length: 121 }, (_, i) => shown.year - 100 + i).map((year) => (
            <button
              key={year}
              type="button"
              className={year === shown.year ? `${styles.choice} ${styles.current}` : styles.choice}
              onClick={() => {
                setShown({ ...shown, year });
                setView('months');
              }}
            >
              {year}
            </button>
          ))}
        </div>
      ) : (
        <table className={styles.grid}>
          <thead>
            <tr>
              {DAYS.map((d) => (
                <th key={d} scope="col">
                  {d}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {monthWeeks(shown.year, shown.month).map((week) => (
              <tr key={dayKey(week[0])}>
                {week.map((day) => {
                  const key = dayKey(day);
                  const weekend = day.getDay() === 0 || day.getDay() === 6;
                  const disabled = (hideWeekEnds && weekend) || !!disabledDates?.(day);
                  const marks = [
                    styles.day,
                    day.getMonth() !== shown.month && styles.outside,
                    key === todayKey && styles.today,
                    highlighted.has(key) && styles.highlighted,
                    invalid.has(key) && styles.invalid,
                    faded.has(key) && styles.faded,
                    key === activeKey && styles.active,
                  ].filter(Boolean);
                  return (
                    <td key={key}>
                      <button
                        type="button"
                        className={marks.join(' ')}
                        disabled={disabled}
                        aria-pressed={key === activeKey}
                        aria-label={dayName(day)}
                        onClick={() => onClick?.(day)}
                      >
                        {day.getDate()}
                      </button>
                    </td>
                  );
                })}
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
