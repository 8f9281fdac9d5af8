import { useState } from 'react';
import { utcDayKey } from '@tvh/common/dates/utcDays';
import { KitButton } from '@/ui/kit';
import { monthGrid, shortTime, stepMonth, type AttendanceDay } from '../myAttendanceFigures';
import { STAFF_STATUS_LABELS, staffStatusLabel, statusTone } from '../staffAttendanceStatus';
import styles from './MyAttendance.module.css';

const WEEK = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
const MONTH = new Intl.DateTimeFormat('en-GB', { month: 'long', year: 'numeric', timeZone: 'UTC' });
const ICONS: Record<string, string> = {
  present: '✓',
  absent: '✕',
  late: '◷',
  excused: 'E',
  leave: 'L',
  unmarked: '·',
};

function tooltipOf(r: AttendanceDay): string {
  let text = staffStatusLabel(r.status);
  if (r.signInTime) text += ` · In: ${shortTime(r.signInTime)}`;
  if (r.signOutTime) text += ` · Out: ${shortTime(r.signOutTime)}`;
  return text;
}

export function CalendarTab({ records, now }: { records: readonly AttendanceDay[]; now: Date }) {
  const [shown, setShown] = useState(() => ({
    year: now.getUTCFullYear(),
    month: now.getUTCMonth(),
  }));
  const cells = monthGrid(shown.year, shown.month, records);
  const today = utcDayKey(now);
  return (
    <section className={styles.card} aria-labelledby="calendar-title">
      <div className={styles.cardHead}>
        <KitButton
          kind="ghost"
          aria-label="Previous month"
          onClick={() => setShown((s) => stepMonth(s.year, s.month, -1))}
        >
          ‹
        </KitButton>
        <h2 id="calendar-title" className={styles.cardTitle}>
          {MONTH.format(new Date(Date.UTC(shown.year, shown.month, 1)))}
        </h2>
        <KitButton
          kind="ghost"
          aria-label="Next month"
          onClick={() => setShown((s) => stepMonth(s.year, s.month, 1))}
        >
          ›
        </KitButton>
      </div>
      <div className={styles.month} role="grid">
        {WEEK.map((d) => (
          <div key={d} className={styles.weekday} role="columnheader">
            {d}
          </div>
        ))}
        {cells.map((cell, i) =>
          cell ? (
            <div
              key={cell.dayKey}
              role="gridcell"
              className={[
                styles.dayCell,
                cell.record ? styles[`tone-${statusTone(cell.record.status)}`] : '',
                cell.dayKey === today ? styles.todayCell : '',
              ].join(' ')}
              title={cell.record ? tooltipOf(cell.record) : undefined}
              aria-current={cell.dayKey === today ? 'date' : undefined}
            >
              <span className={styles.dayNumber}>{cell.day}</span>
              {cell.record ? (
                <span className={styles.dayIcon} aria-hidden="true">
                  {ICONS[statusTone(cell.record.status)]}
                </span>
              ) : null}
              {cell.record?.late ? <span className={styles.latePip} title="Late" /> : null}
            </div>
          ) : (
            <div key={`blank-${i}`} className={styles.blankCell} />
          ),
        )}
      </div>
      <ul className={styles.legend}>
        {STAFF_STATUS_LABELS.filter(([key]) => key !== 'NOT_MARKED').map(([key, label]) => (
          <li key={key}>
            <span className={`${styles.legendSwatch} ${styles[`tone-${statusTone(key)}`]}`} />
            {label}
          </li>
        ))}
      </ul>
    </section>
  );
}
