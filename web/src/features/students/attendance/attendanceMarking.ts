// Marking one student's attendance for one day from the administrator's attendance tab.
import type { TimeParts } from '@/ui/pickers/timeText';

export const DEFAULT_CLOSE_TIME = '2:00 PM';

const two = (n: number) => String(n).padStart(2, '0');

/** The local calendar day of a date as "YYYY-MM-DD". */
export const dayKeyOf = (d: Date) =>
  `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;

/** The day as the server stores it: that calendar date's 00:00 UTC, as an ISO instant. */
export const dayInstant = (day: Date) => `${dayKeyOf(day)}T00:00:00.000Z`;

export const isWeekend = (d: Date) => d.getDay() === 0 || d.getDay() === 6;

export const sameDay = (a: Date, b: Date) => dayKeyOf(a) === dayKeyOf(b);

/** Minutes after midnight of a "2:00 PM" text; null when it does not read as a time. */
export function minutesOf(text: unknown): number | null {
  const m = /^\s*(\d{1,2}):(\d{2})\s*(am|pm)\s*$/i.exec(String(text ?? ''));
  if (!m) return null;
  const hour = Number(m[1]);
  const minute = Number(m[2]);
  if (hour < 1 || hour > 12 || minute > 59) return null;
  return ((hour % 12) + (m[3].toUpperCase() === 'PM' ? 12 : 0)) * 60 + minute;
}

/** Now is past today's close time (the school's, else 2:00 PM). */
export function isAfterClose(now: Date, closeTime: unknown): boolean {
  const close = minutesOf(closeTime) ?? minutesOf(DEFAULT_CLOSE_TIME)!;
  return now.getHours() * 60 + now.getMinutes() + now.getSeconds() / 60 > close;
}

/** Today before the close time asks for the time in only; any other day asks for both. */
export const asksTimeOut = (day: Date, now: Date, closeTime: unknown) =>
  !sameDay(day, now) || isAfterClose(now, closeTime);

export interface TermSpan {
  start?: unknown;
  end?: unknown;
}

const spanDay = (v: unknown) => (typeof v === 'string' && v.length >= 10 ? v.slice(0, 10) : null);

export function inTerm(day: Date, term: TermSpan | null | undefined): boolean {
  const start = spanDay(term?.start);
  const end = spanDay(term?.end);
  if (!start || !end) return false;
  const key = dayKeyOf(day);
  return key >= start && key <= end;
}

/** A day on which the tab offers marking: a weekday inside the term. */
export const markableDay = (day: Date, term: TermSpan | null | undefined) =>
  !isWeekend(day) && inTerm(day, term);

function partsError(parts: TimeParts, which: 'time in' | 'time out'): string | null {
  const hour = Number(parts.hour);
  if (parts.hour === '' || !Number.isInteger(hour) || hour < 1 || hour > 12)
    return `Invalid ${which} hour`;
  const minute = Number(parts.minute);
  if (parts.minute === '' || !Number.isInteger(minute) || minute < 0 || minute > 59)
    return `Invalid ${which} minute`;
  if (parts.period !== 'AM' && parts.period !== 'PM') return `Invalid ${which} period`;
  return null;
}

const minutesOfParts = (p: TimeParts) =>
  (Number(p.hour) % 12) * 60 + (p.period === 'PM' ? 720 : 0) + Number(p.minute);

/** The first fault of a "Mark Present" form, in the order the form reports them; null if none. */
export function presentFormError(
  day: Date,
  term: TermSpan | null | undefined,
  timeIn: TimeParts,
  timeOut: TimeParts | null,
): string | null {
  if (!inTerm(day, term)) return 'Date must be in current term';
  const inError = partsError(timeIn, 'time in');
  if (inError) return inError;
  if (!timeOut) return null;
  const outError = partsError(timeOut, 'time out');
  if (outError) return outError;
  if (minutesOfParts(timeOut) <= minutesOfParts(timeIn))
    return 'Timeout must be greater than time in';
  return null;
}

/** A clock time on the chosen calendar day, in this computer's time zone, as an ISO instant. */
export function timeOnDay(day: Date, parts: TimeParts): string {
  const minutes = minutesOfParts(parts);
  return new Date(
    day.getFullYear(),
    day.getMonth(),
    day.getDate(),
    Math.floor(minutes / 60),
    minutes % 60,
  ).toISOString();
}

export type MarkKind = 'PRESENT' | 'ABSENT' | 'EXCUSED';

export interface MarkInput {
  date: string;
  status: MarkKind;
  student: string;
  term: string;
  reason: string;
  timein: string | null;
  timeout: string | null;
  markedBy: 'ADMIN' | 'TEACHER';
}

/** The sign-in type this computer keeps for the signed-in user. */
export function storedSignInType(storage: Pick<Storage, 'getItem'> = localStorage): string | null {
  try {
    const auth = JSON.parse(storage.getItem('auth') ?? 'null') as { type?: unknown } | null;
    return typeof auth?.type === 'string' ? auth.type : null;
  } catch {
    return null;
  }
}

export const markerFor = (signInType: string | null): 'ADMIN' | 'TEACHER' =>
  signInType === 'admin' ? 'ADMIN' : 'TEACHER';
