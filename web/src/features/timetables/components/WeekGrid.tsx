// The week of one category: a label column, then one column per day with its periods.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import { KitButton } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import {
  addPeriod,
  deletePeriod,
  holdsEvent,
  setPeriodTime,
  type Week,
  type WeekPeriod,
} from '../periodWeek';
import { PeriodTimeEditor } from './PeriodTimeEditor';
import styles from './WeekGrid.module.css';

export interface WeekGridProps {
  week: Week;
  onChange: (week: Week) => void;
  onError: (message: string) => void;
  onEditEvent: (day: number, period: number) => void;
  disabled?: boolean;
}

export function periodTitle(period: WeekPeriod, index: number): string {
  if (period.fixed) return 'Fixed Period';
  if (period.name) return titleCase(period.name);
  return `Period ${index}`;
}

export function eventLine(period: WeekPeriod): string {
  const events = period.events ?? [];
  if (events.length > 1) return events.map((e) => titleCase(e.event ?? '').slice(0, 3)).join('/');
  const text = events[0]?.event ?? '';
  return text ? titleCase(text) : '';
}

type Editing = { day: number; period: number; kind: 'time' | 'name' } | null;

export function WeekGrid({ week, onChange, onError, onEditEvent, disabled }: WeekGridProps) {
  const [editing, setEditing] = useState<Editing>(null);
  const [name, setName] = useState('');
  const rows = Math.max(0, ...week.map((d) => d.periods.length));

  const replaceDay = (index: number, day: Week[number]) =>
    onChange(week.map((d, i) => (i === index ? day : d)));

  const editTime = (dayIndex: number, index: number) => {
    const periods = week[dayIndex].periods;
    if (index > 0 && !periods[index - 1].timeEnd) {
      onError('Set the time for the previous period first');
      return;
    }
    setEditing({ day: dayIndex, period: index, kind: 'time' });
  };

  const applyTime = (dayIndex: number, index: number, start: string, end: string) => {
    const result = setPeriodTime(week[dayIndex], index, start, end);
    if (result.error) onError(result.error);
    replaceDay(dayIndex, result.day);
    setEditing(null);
  };

  const remove = (dayIndex: number, index: number) => {
    const day = deletePeriod(week[dayIndex], index);
    if (!day) {
      onError('Cannot delete the last period of the day');
      return;
    }
    replaceDay(dayIndex, day);
  };

  const saveName = (dayIndex: number, index: number) => {
    const day = week[dayIndex];
    const periods = day.periods.map((p, i) =>
      i === index ? { ...p, name: name.trim().toLowerCase() } : p,
    );
    replaceDay(dayIndex, { ...day, periods });
    setEditing(null);
  };

  const periodCell = (dayIndex: number, index: number) => {
    const day = week[dayIndex];
    const period = day.periods[index];
    if (!period) return <div key={`${day.day}-${index}`} className={styles.emptyCell} />;
    const isEditing = editing?.day === dayIndex && editing.period === index;
    const event = eventLine(period);
    return (
      <div
        key={`${day.day}-${index}`}
        className={event ? `${styles.period} ${styles.withEvent}` : styles.period}
        aria-label={`${titleCase(day.day)} period ${index + 1}`}
        role="group"
      >
        <div className={styles.periodHead}>
          {isEditing && editing.kind === 'name' ? (
            <input
              className={styles.nameInput}
              aria-label="Period name"
              value={name}
              autoFocus
              onChange={(e) => setName(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === 'Enter') saveName(dayIndex, index);
                if (e.key === 'Escape') setEditing(null);
              }}
              onBlur={() => saveName(dayIndex, index)}
            />
          ) : (
            <strong className={styles.periodTitle}>{periodTitle(period, index)}</strong>
          )}
          <span className={styles.icons}>
            <button
              type="button"
              className={styles.iconButton}
              title="Edit name"
              aria-label="Edit name"
              disabled={disabled}
              onClick={() => {
                setName(period.name ?? '');
                setEditing({ day: dayIndex, period: index, kind: 'name' });
              }}
            >
              ✎
            </button>
            <button
              type="button"
              className={styles.iconButton}
              title="Delete period"
              aria-label="Delete period"
              disabled={disabled}
              onClick={() => remove(dayIndex, index)}
            >
              ×
            </button>
          </span>
        </div>
        <div className={styles.line}>
          <span className={styles.timeText}>
            {`${period.timeStart ?? ''} - ${period.timeEnd ?? ''}`.toLowerCase()}
          </span>
          <button
            type="button"
            className={styles.linkButton}
            disabled={disabled}
            onClick={() => editTime(dayIndex, index)}
          >
            Edit time
          </button>
        </div>
        {isEditing && editing.kind === 'time' ? (
          <PeriodTimeEditor
            first={index === 0}
            start={period.timeStart}
            end={period.timeEnd}
            onApply={(start, end) => applyTime(dayIndex, index, start, end)}
          />
        ) : null}
        <div className={styles.line}>
          <span className={styles.eventText}>{event}</span>
          <button
            type="button"
            className={styles.linkButton}
            disabled={disabled}
            onClick={() => onEditEvent(dayIndex, index)}
          >
            {holdsEvent(period) ? 'Edit event' : 'Add event'}
          </button>
        </div>
      </div>
    );
  };

  // Row by row, so each period lines up with its labels and with the other days.
  return (
    <div className={styles.scroller}>
      <div className={styles.grid}>
        <div className={styles.corner} />
        {week.map((day) => (
          <div key={day.day} className={styles.dayHead}>
            {titleCase(day.day)}
          </div>
        ))}
        {Array.from({ length: rows }, (_, row) => [
          <div key={`label-${row}`} className={styles.labels} aria-hidden="true">
            <span>Period</span>
            <span>Time</span>
            <span>Event</span>
          </div>,
          ...week.map((_, dayIndex) => periodCell(dayIndex, row)),
        ])}
        <div className={styles.foot}>
          <KitButton
            kind="ghost"
            disabled={disabled}
            onClick={() => onChange(week.map((d) => addPeriod(d)))}
          >
            Add to all
          </KitButton>
        </div>
        {week.map((day, dayIndex) => (
          <div key={day.day} className={styles.foot}>
            {/* Under its day's column the day goes without saying: a short label keeps five
                columns in a narrow window, and the day stays in the name a reader hears. */}
            <KitButton
              kind="ghost"
              disabled={disabled}
              aria-label={`Add to ${titleCase(day.day)}`}
              onClick={() => replaceDay(dayIndex, addPeriod(day))}
            >
              <Plus size={14} aria-hidden /> Add
            </KitButton>
          </div>
        ))}
      </div>
    </div>
  );
}
