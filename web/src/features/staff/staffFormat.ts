// How the staff pages write dates, masked numbers and licence expiry.
import { formatDate, formatUtcDay } from '@tvh/common/dates/formatDate';

const EXPIRING_SOON_MS = 5_184_000_000;

function dateOf(value: unknown): Date | null {
  if (value === null || value === undefined || value === '') return null;
  const d = new Date(value as string | number);
  return Number.isNaN(d.getTime()) ? null : d;
}

/** "05 Mar 2026", computed in UTC (dates of birth, employment, licences, attendance). */
export function formatDayUtc(value: unknown): string {
  return dateOf(value) ? formatUtcDay(value) : '';
}

/** The same in local time (deletions, reviews). */
export function formatDayLocal(value: unknown): string {
  return dateOf(value) ? formatDate(value) : '';
}

/** Local date and time (sign-in, creation, last update, last login). */
export function formatDateTime(value: unknown): string {
  return dateOf(value) ? formatDate(value, true) : '';
}

/** The first 10 characters of the ISO form, for a date input; empty when invalid. */
export function dateInputValue(value: unknown): string {
  const d = dateOf(value);
  return d ? d.toISOString().slice(0, 10) : '';
}

/** " (expired)", " (expiring soon)" within 60 days, or nothing. */
export function licenceMark(expiry: unknown, now: number = Date.now()): '' | 'expired' | 'soon' {
  const d = dateOf(expiry);
  if (!d) return '';
  const at = d.getTime();
  if (at < now) return 'expired';
  if (at - now <= EXPIRING_SOON_MS) return 'soon';
  return '';
}

/** Four characters or fewer whole; a longer number as "•••• •••• " and its last four. */
export function maskAccountNumber(value: unknown): string {
  const text = value === null || value === undefined ? '' : String(value);
  return text.length <= 4 ? text : `•••• •••• ${text.slice(-4)}`;
}
