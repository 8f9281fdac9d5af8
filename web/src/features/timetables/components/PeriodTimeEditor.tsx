// The time picker of one period: the start only for the day's first period, the end always.
import { useEffect, useRef, useState } from 'react';
import { KitButton } from '@/ui/kit';
import { TimePicker } from '@/ui/pickers/TimePicker';
import type { TimePart, TimeParts } from '@/ui/pickers/timeText';
import styles from './WeekGrid.module.css';

const PERIOD_TIME = /^(\d{1,2}):(\d{2})\s*(AM|PM)$/i;

/** The picker's parts of a period time; a missing time shows 01:00 AM. */
export function partsOf(text: string | null | undefined): TimeParts {
  const match = PERIOD_TIME.exec((text ?? '').trim());
  if (!match) return { hour: '01', minute: '00', period: 'AM' };
  return {
    hour: match[1].padStart(2, '0'),
    minute: match[2],
    period: match[3].toUpperCase() as 'AM' | 'PM',
  };
}

export const textOf = (p: TimeParts) => `${p.hour}:${p.minute} ${p.period}`;

export interface PeriodTimeEditorProps {
  first: boolean;
  start: string | null | undefined;
  end: string | null | undefined;
  onApply: (start: string, end: string) => void;
}

export function PeriodTimeEditor({ first, start, end, onApply }: PeriodTimeEditorProps) {
  const [from, setFrom] = useState(() => partsOf(start));
  const [to, setTo] = useState(() => partsOf(end));
  const box = useRef<HTMLDivElement>(null);
  const apply = useRef(() => {});
  apply.current = () => onApply(first ? textOf(from) : (start ?? ''), textOf(to));

  // A click outside the picker applies it, as "Set time" does.
  useEffect(() => {
    const outside = (e: MouseEvent) => {
      if (box.current && !box.current.contains(e.target as Node)) apply.current();
    };
    document.addEventListener('mousedown', outside);
    return () => document.removeEventListener('mousedown', outside);
  }, []);

  const change = (set: typeof setFrom) => (part: TimePart, value: string) =>
    set((p) => ({ ...p, [part]: value }));
  return (
    <div ref={box} className={styles.timeBox} role="group" aria-label="Period time">
      <div className={styles.timeRow}>
        <span className={styles.timeLabel}>Start</span>
        {first ? (
          <TimePicker time={from} changeTime={change(setFrom)} />
        ) : (
          <span className={styles.timeText}>{(start ?? '').toLowerCase() || '—'}</span>
        )}
      </div>
      <div className={styles.timeRow}>
        <span className={styles.timeLabel}>End</span>
        <TimePicker time={to} changeTime={change(setTo)} />
      </div>
      <KitButton onClick={() => apply.current()}>Set time</KitButton>
    </div>
  );
}
