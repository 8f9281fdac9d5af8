// Per period of each set of periods: how many teachers are free, teaching or not available.
import { useState } from 'react';
import { dayTitle } from '@/ui/availability';
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import { KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { minutesText } from '@tvh/common/timeWindows/clockMinutes';
import {
  periodLabel,
  periodRange,
  type ConstraintWeek,
  type Period,
} from '@tvh/common/timeWindows/periods';
import { WEEKDAYS } from '@tvh/common/timeWindows/windows';
import { type LessonNames } from '@tvh/common/timeWindows/lessonsOutside';
import { countPeriod, type PeriodCount, type TeacherRow } from '../teacherRows';
import styles from './TeacherAvailability.module.css';

export function countText(c: PeriodCount): string {
  let text = `${c.free.length} free`;
  if (c.teaching.length) text += ` · ${c.teaching.length} teaching`;
  if (c.notAvailable.length) text += ` · ${c.notAvailable.length} not available`;
  return text;
}

const SHARE_CLASS = [
  styles.share0,
  styles.share1,
  styles.share2,
  styles.share3,
  styles.share4,
  styles.share5,
];
/** Bar widths come in fifths so the styles stay in the stylesheet. */
const share = (n: number, of: number) => SHARE_CLASS[Math.min(5, Math.round((n / of) * 5))];

export function SchoolOverview({
  rows,
  constraints,
  names,
  onPick,
}: {
  rows: TeacherRow[];
  constraints: ConstraintWeek[];
  names: LessonNames;
  onPick: (teacherId: string) => void;
}) {
  const [tab, setTab] = useState(0);
  const [open, setOpen] = useState<{ day: string; label: string; count: PeriodCount } | null>(null);
  const week = constraints[Math.min(tab, constraints.length - 1)];
  const of = Math.max(1, rows.length);

  const cell = (day: string, period: Period, index: number) => {
    const label = periodLabel(period, index);
    if (period.fixed)
      return (
        <div key={index} className={`${styles.slot} ${styles.fixedSlot}`}>
          <strong>{label}</strong>
        </div>
      );
    const range = periodRange(period);
    const count = countPeriod(rows, day, period, names);
    return (
      <button
        key={index}
        type="button"
        className={count.free.length === 0 ? `${styles.slot} ${styles.noneFree}` : styles.slot}
        onClick={() => setOpen({ day, label, count })}
      >
        <strong>{label}</strong>
        <span className={styles.muted}>
          {range ? `${minutesText(range.start)} – ${minutesText(range.end)}` : 'No time set'}
        </span>
        <span className={styles.bar} aria-hidden="true">
          <span className={`${styles.barFree} ${share(count.free.length, of)}`} />
          <span className={`${styles.barTeaching} ${share(count.teaching.length, of)}`} />
          <span className={`${styles.barOff} ${share(count.notAvailable.length, of)}`} />
        </span>
        <span className={styles.countLine}>{countText(count)}</span>
      </button>
    );
  };

  const group = (title: string, names: string[], pick: string[]) => (
    <section className={styles.group}>
      <h4>{`${title} (${names.length})`}</h4>
      {names.length === 0 ? (
        <p className={styles.muted}>None</p>
      ) : (
        <ul>
          {names.map((n, i) => (
            <li key={pick[i]}>
              <button
                type="button"
                className={styles.linkButton}
                onClick={() => {
                  setOpen(null);
                  onPick(pick[i]);
                }}
              >
                {n}
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );

  return (
    <div className={styles.overview}>
      {constraints.length > 1 ? (
        <div className={styles.chips} role="tablist">
          {constraints.map((c, i) => (
            <button
              key={c.id || i}
              type="button"
              role="tab"
              aria-selected={c === week}
              className={c === week ? `${styles.chip} ${styles.chipOn}` : styles.chip}
              onClick={() => setTab(i)}
            >
              {c.category ? titleCase(c.category) : 'Timetable'}
            </button>
          ))}
        </div>
      ) : null}
      <p className={styles.muted}>
        {`Each period shows how many of your ${rows.length} teachers are free, already teaching on an approved timetable, or outside their available times. Click a period to see who.`}
      </p>
      <div className={styles.legend}>
        <span className={styles.legendFree}>Free</span>
        <span className={styles.legendTeaching}>Teaching</span>
        <span className={styles.legendOff}>Not available</span>
      </div>
      <div className={styles.overviewWeek}>
        {WEEKDAYS.filter((d) => week.days.some((x) => x.day === d)).map((day) => (
          <div key={day} className={styles.overviewDay}>
            <div className={styles.dayHead}>{dayTitle(day)}</div>
            {week.days.find((d) => d.day === day)!.periods.map((p, i) => cell(day, p, i))}
          </div>
        ))}
      </div>
      {open ? (
        <DialogFrame
          label={`${dayTitle(open.day)} · ${open.label}`}
          title={`${dayTitle(open.day)} · ${open.label}`}
          onClose={() => setOpen(null)}
          footer={
            <KitButton kind="ghost" onClick={() => setOpen(null)}>
              Close
            </KitButton>
          }
        >
          <div className={styles.groups}>
            {group(
              'Free',
              open.count.free.map((r) => r.name),
              open.count.free.map((r) => r.teacherId),
            )}
            {group(
              'Teaching',
              open.count.teaching.map((t) =>
                t.classLabel ? `${t.row.name} · ${t.classLabel}` : t.row.name,
              ),
              open.count.teaching.map((t) => t.row.teacherId),
            )}
            {group(
              'Not available',
              open.count.notAvailable.map((r) => r.name),
              open.count.notAvailable.map((r) => r.teacherId),
            )}
          </div>
        </DialogFrame>
      ) : null}
    </div>
  );
}
