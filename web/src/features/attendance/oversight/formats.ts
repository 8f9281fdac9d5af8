// How the oversight pages write days and times.
import { localDayKey } from '@tvh/common/dates/utcDays';
import { formatDate } from '@tvh/common/dates/formatDate';

export const todayKey = (now: number = Date.now()) => localDayKey(new Date(now));

const valid = (value: unknown): Date | null => {
  if (value === null || value === undefined || value === '') return null;
  const at = new Date(value as string);
  return Number.isNaN(at.getTime()) ? null : at;
};

/** Hours and minutes in the viewer's locale. */
export function timeOfDay(value: unknown): string {
  const at = valid(value);
  return at ? at.toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' }) : '';
}

/** "4 Mar": day and short month of the UTC date. */
export function utcShortDate(value: unknown): string {
  const at = valid(value);
  return at
    ? at.toLocaleDateString('en-GB', { day: 'numeric', month: 'short', timeZone: 'UTC' })
    : '';
}

export function shortDateTime(value: unknown): string {
  const at = valid(value);
  return at ? `${utcShortDate(value)}, ${timeOfDay(value)}` : '';
}

export const localDate = (value: unknown): string => formatDate(value);

export const localDateTime = (value: unknown): string => formatDate(value, true);

/** "Tue 4 Mar, 09:30" in British English; "—" without a time. */
export function movementTime(value: unknown): string {
  const at = valid(value);
  if (!at) return '—';
  return at.toLocaleString('en-GB', {
    weekday: 'short',
    day: 'numeric',
    month: 'short',
    hour: '2-digit',
    minute: '2-digit',
  });
}
