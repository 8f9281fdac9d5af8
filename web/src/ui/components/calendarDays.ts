// The month grid of the calendar and how given dates are compared with its days.

/**
 * A given date as the calendar day it names: its UTC year, month and day taken as a local
 * date, so the text "2025-03-05" is 5 March in every time zone.
 */
export function calendarDay(value: unknown): Date | null {
  if (value === null || value === undefined || value === '') return null;
  const d = value instanceof Date ? value : new Date(value as string | number);
  if (Number.isNaN(d.getTime())) return null;
  return new Date(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate());
}

export const dayKey = (d: Date) => `${d.getFullYear()}-${d.getMonth()}-${d.getDate()}`;

export function dayKeys(values: readonly unknown[] | undefined): Set<string> {
  const keys = new Set<string>();
  for (const v of values ?? []) {
    const d = calendarDay(v);
    if (d) keys.add(dayKey(d));
  }
  return keys;
}

/** Weeks (Sunday first) from the Sunday on or before the 1st to the Saturday on or after the last. */
export function monthWeeks(year: number, month: number): Date[][] {
  const first = new Date(year, month, 1);
  const last = new Date(year, month + 1, 0);
  const start = new Date(year, month, 1 - first.getDay());
  const end = new Date(year, month, last.getDate() + (6 - last.getDay()));
  const weeks: Date[][] = [];
  for (let d = start; d <= end; d = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1)) {
    if (d.getDay() === 0) weeks.push([]);
    weeks[weeks.length - 1].push(d);
  }
  return weeks;
}
