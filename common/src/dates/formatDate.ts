const DATE = new Intl.DateTimeFormat('en-GB', { day: '2-digit', month: 'short', year: 'numeric' });
const UTC_DATE = new Intl.DateTimeFormat('en-GB', {
  day: '2-digit',
  month: 'short',
  year: 'numeric',
  timeZone: 'UTC',
});
const DATE_TIME = new Intl.DateTimeFormat('en-GB', { dateStyle: 'medium', timeStyle: 'short' });

function toDate(value: unknown): Date | null {
  if (value === null || value === undefined || value === '') return null;
  const date = value instanceof Date ? value : new Date(value as string | number);
  return Number.isNaN(date.getTime()) ? null : date;
}

// A calendar day as records keep it: "2025-03-05", or that day's UTC midnight. Such a value names
// a day, not an instant, so it reads as that day wherever the computer's clock is set.
const CALENDAR_DAY = /^\d{4}-\d{2}-\d{2}(?:T00:00(?::00(?:\.000)?)?Z)?$/;

/**
 * The one way a date reads on screen: "05 Mar 2025", or with `withTime` "5 Mar 2025, 14:30";
 * "" for nothing or an invalid date.
 */
export function formatDate(value: unknown, withTime = false): string {
  const date = toDate(value);
  if (!date) return '';
  if (withTime) return DATE_TIME.format(date);
  return (typeof value === 'string' && CALENDAR_DAY.test(value) ? UTC_DATE : DATE).format(date);
}

const WEEKDAY_DAY = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: 'numeric',
  month: 'short',
});
const UTC_WEEKDAY_DAY = new Intl.DateTimeFormat('en-GB', {
  weekday: 'short',
  day: 'numeric',
  month: 'short',
  timeZone: 'UTC',
});

/** A day with its weekday, for near dates: "Thu 17 Dec"; "" for nothing or an invalid date. */
export function formatWeekday(value: unknown): string {
  const date = toDate(value);
  if (!date) return '';
  return (
    typeof value === 'string' && CALENDAR_DAY.test(value) ? UTC_WEEKDAY_DAY : WEEKDAY_DAY
  ).format(date);
}

/** The same form for the UTC day of a time, for records filed under the day they were taken. */
export function formatUtcDay(value: unknown): string {
  const date = toDate(value);
  return date ? UTC_DATE.format(date) : '';
}

const two = (n: number) => String(n).padStart(2, '0');

/** The value of a date-and-time input for a time (local), now when none is given. */
export function toDateTimeLocal(value?: unknown): string {
  const date = value === undefined || value === null || value === '' ? new Date() : toDate(value);
  if (!date) return '';
  return (
    `${String(date.getFullYear()).padStart(4, '0')}-${two(date.getMonth() + 1)}-${two(date.getDate())}` +
    `T${two(date.getHours())}:${two(date.getMinutes())}`
  );
}
