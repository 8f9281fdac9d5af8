// The school's periods as a week grid: each period shows how it falls on the windows, and a
// click includes or leaves out its whole time.
import { counted } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { titleCase } from '@tvh/common/naming/textCase';
import {
  addWindow,
  cutWindow,
  periodAvailability,
  WEEKDAYS,
  type AvailabilityWindow,
  type PeriodState,
  type TimeRange,
  type Weekday,
} from '@tvh/common/timeWindows/windows';
import { minutesText } from '@tvh/common/timeWindows/clockMinutes';
import { periodLabel, periodRange, type ConstraintWeek } from '@tvh/common/timeWindows/periods';
import { AvailabilitySummary } from './AvailabilitySummary';
import type { AvailabilityWords } from './availabilityWords';
import { dayTitle } from './dayNames';
import styles from './Availability.module.css';

export interface PeriodGridProps {
  constraints: readonly ConstraintWeek[];
  windows: readonly AvailabilityWindow[];
  onChange: (windows: AvailabilityWindow[]) => void;
  disabled?: boolean;
  words: AvailabilityWords;
}

interface GridPeriod {
  key: string;
  category: string;
  day: Weekday;
  label: string;
  range: TimeRange | null;
  state: PeriodState;
}

const rangeText = (r: TimeRange) => `${minutesText(r.start)} – ${minutesText(r.end)}`;
const categoryTitle = (c: string) => (c ? titleCase(c) : 'Timetable');

function gridDays(week: ConstraintWeek, windows: readonly AvailabilityWindow[]) {
  return WEEKDAYS.flatMap((day) => {
    const found = week.days.find((d) => d.day === day);
    if (!found) return [];
    const periods: GridPeriod[] = found.periods.map((p, i) => {
      const range = periodRange(p);
      return {
        key: `${week.id}:${day}:${i}`,
        category: week.category,
        day,
        label: periodLabel(p, i),
        range,
        state: periodAvailability(windows, day, range),
      };
    });
    return [{ day, periods }];
  });
}

const STATE_CLASS: Record<PeriodState, string> = {
  OPEN: styles.open,
  PARTLY: styles.partly,
  CLOSED: styles.closed,
};

export function PeriodGrid({ constraints, windows, onChange, disabled, words }: PeriodGridProps) {
  const [tab, setTab] = useState(0);
  const chosen = constraints[Math.min(tab, constraints.length - 1)];
  const perWeek = constraints.map((week) => gridDays(week, windows));
  const partly = perWeek.flatMap((days) =>
    days.flatMap((d) => d.periods.filter((p) => p.state === 'PARTLY')),
  );
  const include = (day: Weekday, range: TimeRange) => onChange(addWindow(windows, day, range));
  const leaveOut = (day: Weekday, range: TimeRange) => onChange(cutWindow(windows, day, range));

  const toggleDay = (day: Weekday, periods: GridPeriod[]) => {
    const timed = periods.filter((p) => p.range);
    if (timed.length === 0) return;
    const allOpen = timed.every((p) => p.state === 'OPEN');
    let next = [...windows];
    for (const p of timed)
      next = allOpen ? cutWindow(next, day, p.range!) : addWindow(next, day, p.range!);
    onChange(next);
  };

  if (!chosen) return null;
  const days = perWeek[constraints.indexOf(chosen)];
  return (
    <div className={styles.grid}>
      {constraints.length > 1 ? (
        <div className={styles.gridTabs} role="tablist">
          {constraints.map((week, i) => {
            const count = perWeek[i].reduce(
              (n, d) => n + d.periods.filter((p) => p.state === 'PARTLY').length,
              0,
            );
            return (
              <button
                key={week.id || i}
                type="button"
                role="tab"
                aria-selected={week === chosen}
                className={
                  week === chosen ? `${styles.gridTab} ${styles.gridTabActive}` : styles.gridTab
                }
                onClick={() => setTab(i)}
              >
                {categoryTitle(week.category)}
                {count > 0 ? <span className={styles.countBadge}>{count}</span> : null}
              </button>
            );
          })}
        </div>
      ) : null}
      <p className={styles.note}>
        Click a period to include or leave it out.
        {constraints.length > 1
          ? ` The ${words.times} are shared by every timetable: each tab shows how the same times fall on that timetable's periods.`
          : ''}
      </p>
      <div className={styles.week}>
        {days.map(({ day, periods }) => (
          <div key={day} className={styles.dayColumn}>
            <button
              type="button"
              className={styles.dayHead}
              title="Include or leave out the whole day"
              aria-label={`${dayTitle(day)}: Include or leave out the whole day`}
              disabled={disabled || !periods.some((p) => p.range)}
              onClick={() => toggleDay(day, periods)}
            >
              {dayTitle(day)}
            </button>
            {periods.map((p) => (
              <button
                key={p.key}
                type="button"
                className={`${styles.period} ${STATE_CLASS[p.state]}`}
                disabled={disabled || !p.range}
                title={p.range ? undefined : 'This period has no start and end time'}
                aria-label={`${dayTitle(day)} ${p.label}: ${words.state[p.state]}`}
                onClick={() => {
                  if (!p.range) return;
                  if (p.state === 'OPEN') leaveOut(day, p.range);
                  else include(day, p.range);
                }}
              >
                <span className={styles.periodLabel}>{p.label}</span>
                <span className={styles.periodTime}>
                  {p.range ? rangeText(p.range) : 'No time set'}
                </span>
                <span className={styles.periodState}>{words.state[p.state]}</span>
              </button>
            ))}
          </div>
        ))}
      </div>
      {partly.length > 0 ? (
        <section className={styles.partlyBox} aria-label="Partly inside">
          <h4 className={styles.outsideTitle}>
            {`${counted(partly.length, 'period')} only partly inside the ${words.times}`}
          </h4>
          <p className={styles.note}>{words.partlyNote}</p>
          <ul className={styles.partlyList}>
            {partly.map((p) => (
              <li key={p.key}>
                <span>
                  {`${categoryTitle(p.category)} · ${dayTitle(p.day)} · ${p.label} (${rangeText(p.range!)})`}
                </span>
                <span className={styles.rowActions}>
                  <button
                    type="button"
                    className={styles.linkButton}
                    disabled={disabled}
                    onClick={() => include(p.day, p.range!)}
                  >
                    {words.include}
                  </button>
                  <button
                    type="button"
                    className={styles.linkButton}
                    disabled={disabled}
                    onClick={() => leaveOut(p.day, p.range!)}
                  >
                    {words.leaveOut}
                  </button>
                </span>
              </li>
            ))}
          </ul>
        </section>
      ) : null}
      <AvailabilitySummary
        windows={windows}
        title={words.summaryTitle}
        emptyNote={words.emptyNote}
      />
    </div>
  );
}
