// Attendance days are stored as the ISO timestamp of the day's midnight UTC; these name a
// time's UTC day the same way on every computer, whatever its time zone.

function toDate(value: unknown): Date | null {
  if (value === null || value === undefined || value === '') return null;
  const date = value instanceof Date ? value : new Date(value as string | number);
  return Number.isNaN(date.getTime()) ? null : date;
}

const two = (n: number) => String(n).padStart(2, '0');

/** "2026-03-04": the UTC calendar date of a time; "" for no time. */
export function utcDayKey(value: unknown): string {
  const date = toDate(value);
  if (!date) return '';
  return `${String(date.getUTCFullYear()).padStart(4, '0')}-${two(date.getUTCMonth() + 1)}-${two(date.getUTCDate())}`;
}

/** Midnight UTC of a time's UTC calendar date (of now when none is given). */
export function utcMidnight(value?: unknown): Date {
  const date = (value === undefined ? new Date() : toDate(value)) ?? new Date(NaN);
  return new Date(Date.UTC(date.getUTCFullYear(), date.getUTCMonth(), date.getUTCDate()));
}

/** The ISO timestamp of midnight UTC of a "YYYY-MM-DD" calendar date. */
export function dayKeyMidnightIso(dayKey: string): string {
  return `${dayKey}T00:00:00.000Z`;
}

/** "2026-03-04" of the computer's own calendar date of a time. */
export function localDayKey(date: Date = new Date()): string {
  return `${String(date.getFullYear()).padStart(4, '0')}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}
