import { dayKeyOf } from '../platform/serverClock.js';
import { trimmedText } from '../platform/input.js';

// How the server's analytics sections write their figures, as the local sections write theirs.

/** Long detail tables are cut, as the local sections cut theirs. */
export const MOST_DETAIL_ROWS = 200;

const COUNT = new Intl.NumberFormat('en-NG', { maximumFractionDigits: 3 });
export const count = (n: number) => COUNT.format(n);
export const rateOf = (part: number, whole: number) =>
  whole > 0 ? Math.round((1000 * part) / whole) / 10 : null;
export const percentText = (rate: number | null) => (rate === null ? '—' : `${rate}%`);
export const dateText = (v: unknown) => {
  const key = dayKeyOf(v);
  if (!key) return '—';
  return new Date(`${key}T00:00:00.000Z`).toLocaleDateString('en-GB', {
    day: '2-digit',
    month: 'short',
    year: 'numeric',
    timeZone: 'UTC',
  });
};
export const sentence = (v: unknown) => {
  const s = trimmedText(v).replace(/_/g, ' ').toLowerCase();
  return s ? s.charAt(0).toUpperCase() + s.slice(1) : 'Not set';
};
