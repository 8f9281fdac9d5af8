const DATE = new Intl.DateTimeFormat('en-GB', { day: '2-digit', month: 'short', year: 'numeric' });
const DATE_TIME = new Intl.DateTimeFormat('en-GB', { dateStyle: 'medium', timeStyle: 'short' });

function toDate(value: unknown): Date | null {
  if (value === null || value === undefined || value === '') return null;
  const date = value instanceof Date ? value : new Date(value as string | number);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** "05 Mar 2025", or with `withTime` "5 Mar 2025, 14:30"; "" for nothing or an invalid date. */
export function formatDate(value: unknown, withTime = false): string {
  const date = toDate(value);
  if (!date) return '';
  return (withTime ? DATE_TIME : DATE).format(date);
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
