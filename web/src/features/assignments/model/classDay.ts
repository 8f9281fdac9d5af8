// The class view's day choice and the local midnights that bound it.

export type DayChoice = 'yesterday' | 'today' | 'tomorrow' | 'pick';

export const DAY_CHOICES: ReadonlyArray<readonly [DayChoice, string]> = [
  ['yesterday', 'Yesterday'],
  ['today', 'Today'],
  ['tomorrow', 'Tomorrow'],
  ['pick', 'Pick date'],
];

const OFFSET: Record<Exclude<DayChoice, 'pick'>, number> = { yesterday: -1, today: 0, tomorrow: 1 };

/** The chosen day's local midnight; a picked "YYYY-MM-DD" day, or today when none is picked. */
export function chosenDay(choice: DayChoice, picked: string, now: number): Date {
  const today = new Date(now);
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(picked);
  if (choice === 'pick' && m) return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  const offset = choice === 'pick' ? 0 : OFFSET[choice];
  return new Date(today.getFullYear(), today.getMonth(), today.getDate() + offset);
}

/** The day's local midnight and the next one, as ISO times. */
export function dayBounds(day: Date): { start: string; end: string } {
  const next = new Date(day.getFullYear(), day.getMonth(), day.getDate() + 1);
  return { start: day.toISOString(), end: next.toISOString() };
}

const LONG_DAY = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: '2-digit',
  month: 'short',
  year: 'numeric',
});

/** "Tue 15 Dec 2026". */
export function dayText(day: Date): string {
  const parts = Object.fromEntries(LONG_DAY.formatToParts(day).map((p) => [p.type, p.value]));
  return `${parts.weekday} ${parts.day} ${parts.month} ${parts.year}`;
}
