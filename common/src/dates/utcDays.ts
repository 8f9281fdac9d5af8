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

const DAY_MS = 86_400_000;

/** Whole days from the first time to the second, counted between their UTC midnights. */
export function utcDayDiff(from: unknown, to: unknown): number {
  return Math.round((utcMidnight(to).getTime() - utcMidnight(from).getTime()) / DAY_MS);
}

/** Both times fall on the same UTC calendar date. */
export function isSameUtcDay(a: unknown, b: unknown): boolean {
  return utcDayDiff(a, b) === 0;
}

/** "07:55": the computer's own clock hour and minute of a time; "" for no time. */
export function clockHHMM(value: unknown): string {
  const date = toDate(value);
  if (!date) return '';
  return `${two(date.getHours())}:${two(date.getMinutes())}`;
}

/** A copy of a date at the local clock time "HH:MM" (seconds 0); null when either is unusable. */
export function atClockTime(date: unknown, hhmm: unknown): Date | null {
  const base = toDate(date);
  if (!base || typeof hhmm !== 'string') return null;
  const parts = hhmm.trim().split(':');
  if (parts.length !== 2 || parts.some((p) => p.trim() === '')) return null;
  const hours = Number(parts[0]);
  const minutes = Number(parts[1]);
  if (!Number.isFinite(hours) || !Number.isFinite(minutes)) return null;
  const out = new Date(base.getTime());
  out.setHours(hours, minutes, 0, 0);
  return out;
}

const DAY_KEY = /^(\d{4})-(\d{2})-(\d{2})$/;

/**
 * A chosen calendar day as that day at 12:00 UTC, which names the same date in every time
 * zone; null for no day or for text that is not a real "YYYY-MM-DD" date.
 */
export function toNoonUtc(dayKey: string | null | undefined): string | null {
  const m = DAY_KEY.exec((dayKey ?? '').trim());
  if (!m) return null;
  const noon = new Date(`${m[0]}T12:00:00.000Z`);
  // "2025-02-30" parses to no date, or rolls into March: either way not the day chosen.
  if (Number.isNaN(noon.getTime()) || noon.getUTCDate() !== Number(m[3])) return null;
  return noon.toISOString();
}

/** A stored time as the "YYYY-MM-DD" a date field shows: its ISO form's date; "" for none. */
export function toDateOnly(value: unknown): string {
  const date = toDate(value);
  return date ? date.toISOString().slice(0, 10) : '';
}
