// How the monthly health report's figures, months and states read on screen. The server works
// out every figure; these rules only turn them into words.
import { nounFor } from '@tvh/common/naming/counted';
import type { KitBadgeTone } from '@/ui/kit';
import { MONTH_NAMES } from '@tvh/common/dates/monthNames';

export interface YearMonth {
  year: number;
  month: number;
}

export const monthName = (month: number) => MONTH_NAMES[month - 1] ?? '';
export const monthTitle = ({ year, month }: YearMonth) => `${monthName(month)} ${year}`;

export const thisMonth = (now: Date = new Date()): YearMonth => ({
  year: now.getFullYear(),
  month: now.getMonth() + 1,
});

export const lastMonth = (now: Date = new Date()): YearMonth => stepMonth(thisMonth(now), -1);

export const sameMonth = (a: YearMonth, b: YearMonth) => a.year === b.year && a.month === b.month;
const monthIndex = ({ year, month }: YearMonth) => year * 12 + (month - 1);
export const isAfter = (a: YearMonth, b: YearMonth) => monthIndex(a) > monthIndex(b);

/** One month earlier or later, across year ends. */
export function stepMonth({ year, month }: YearMonth, by: number): YearMonth {
  const index = year * 12 + (month - 1) + by;
  return { year: Math.floor(index / 12), month: (index % 12) + 1 };
}

const WHOLE = /^\d+$/;

/**
 * The month the address names ("year" and "month"), when both are whole numbers, the year 2000
 * or later and the month neither out of range nor still to come; otherwise none.
 */
export function monthFromAddress(
  params: URLSearchParams,
  now: Date = new Date(),
): YearMonth | null {
  const y = params.get('year')?.trim() ?? '';
  const m = params.get('month')?.trim() ?? '';
  if (!WHOLE.test(y) || !WHOLE.test(m)) return null;
  const asked = { year: Number(y), month: Number(m) };
  if (asked.year < 2000 || asked.month < 1 || asked.month > 12) return null;
  return isAfter(asked, thisMonth(now)) ? null : asked;
}

const NAIRA = new Intl.NumberFormat('en-NG', { maximumFractionDigits: 0 });
const COUNT = new Intl.NumberFormat('en-NG');

const missing = (value: unknown) =>
  value === null || value === undefined || value === '' || Number.isNaN(value);

export function formatIndicatorValue(value: unknown, unit: unknown): string {
  if (missing(value)) return 'Not measured';
  switch (unit) {
    case 'PERCENT':
      return `${String(value)}%`;
    case 'MONEY':
      return `₦${NAIRA.format(Math.round(Number(value)))}`;
    case 'DAYS':
      return `${String(value)} ${nounFor(Number(value), 'day')}`;
    default:
      return String(value);
  }
}

/** A breakdown entry's value: money for a money indicator, else a plain count. */
export function formatBreakdownValue(value: unknown, unit: unknown): string {
  if (missing(value)) return '—';
  if (unit === 'MONEY') return formatIndicatorValue(value, unit);
  return typeof value === 'number' ? COUNT.format(value) : String(value);
}

/**
 * The change against the baseline: nothing without a delta, "No change" at 0, else the arrow,
 * the size in the indicator's unit and whether that is better or worse (a NEUTRAL figure says
 * neither). A rise is better only where higher is better.
 */
export function changeText(delta: unknown, unit: unknown, direction: unknown): string {
  if (missing(delta) || typeof delta !== 'number') return '';
  if (delta === 0) return 'No change';
  const size = formatIndicatorValue(Math.abs(delta), unit);
  const arrow = delta > 0 ? '▲' : '▼';
  if (direction === 'NEUTRAL') return `${arrow} ${size}`;
  const better = direction === 'HIGHER_BETTER' ? delta > 0 : delta < 0;
  return `${arrow} ${size} ${better ? 'better' : 'worse'}`;
}

export interface Labelled {
  label: string;
  tone: KitBadgeTone;
}

const lookup =
  (table: Record<string, Labelled>) =>
  (value: unknown): Labelled =>
    table[String(value)] ?? { label: String(value ?? '—'), tone: 'muted' };

export const completenessLabel = lookup({
  FULL: { label: 'Complete', tone: 'ok' },
  PARTIAL: { label: 'Partly complete', tone: 'muted' },
  THIN: { label: 'Thin', tone: 'warn' },
  NONE: { label: 'None', tone: 'muted' },
});

export const verdictLabel = lookup({
  IMPROVED: { label: 'Better', tone: 'ok' },
  NO_CHANGE: { label: 'About the same', tone: 'muted' },
  WORSE: { label: 'Worse', tone: 'warn' },
  NOT_MEASURABLE: { label: "Can't be compared", tone: 'muted' },
});

export const actionStatusLabel = lookup({
  OPEN: { label: 'Open', tone: 'warn' },
  DONE: { label: 'Done', tone: 'ok' },
  DROPPED: { label: 'Dropped', tone: 'muted' },
});

const ALERT_STATUS: Record<string, string> = {
  OPEN: 'Open',
  ACKNOWLEDGED: 'Seen',
  RESOLVED: 'No longer found',
  DISMISSED: 'Dismissed',
};
export const alertStatusLabel = (status: unknown) =>
  ALERT_STATUS[String(status)] ?? String(status ?? '');

/** The format of a report: a missing version is the first. */
export const reportVersion = (report: { version?: unknown }) =>
  typeof report.version === 'number' ? report.version : 1;
