// How the analytics write their numbers and names. Every display value is text, made here, so
// the page, the CSV file and the PDF document show the same figures.
import { localDayKey } from '@tvh/common/dates/utcDays';
import { classLabel } from '@tvh/common/naming/classLabel';
import { fullName } from '@tvh/common/naming/personName';

export const MISSING = '—';

/** The number value; null, empty text and anything not numeric read as 0. */
export function toNumber(value: unknown): number {
  if (value === null || value === undefined || value === '') return 0;
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
}

/** Half up to one decimal, without the binary noise of values such as 12.25 × 10. */
function oneDecimal(value: number): number {
  const rounded = Math.round(Number((value * 10).toPrecision(12))) / 10;
  return rounded === 0 ? 0 : rounded;
}

export function formatCount(value: unknown): string {
  return toNumber(value).toLocaleString('en-NG', { maximumFractionDigits: 3 });
}

export function formatPercent(value: unknown): string {
  if (value === null || value === undefined) return MISSING;
  const n = typeof value === 'number' ? value : Number(value);
  if (!Number.isFinite(n)) return MISSING;
  return `${oneDecimal(n)}%`;
}

export function formatNaira(value: unknown): string {
  const whole = Math.round(toNumber(value));
  return `₦${(whole === 0 ? 0 : whole).toLocaleString('en-NG')}`;
}

/** The share of part in whole, in percent with one decimal; null when there is no whole. */
export function percentOf(part: unknown, whole: unknown): number | null {
  const base = toNumber(whole);
  if (base <= 0) return null;
  return Math.round((1000 * toNumber(part)) / base) / 10;
}

const text = (value: unknown) => (value === null || value === undefined ? '' : String(value));

export function personName(row: { firstName?: unknown; lastName?: unknown } | null | undefined) {
  return fullName(row, 'Unknown');
}

export interface SectionLabelRow {
  classNum?: unknown;
  className?: unknown;
  section?: unknown;
}

/** "JSS 1 A": the class name of the school's system (else the stored name) and the section. */
export function sectionLabel(
  row: SectionLabelRow | null | undefined,
  classNames: readonly string[],
): string {
  if (!row) return MISSING;
  const num = row.classNum === null || row.classNum === undefined ? NaN : Number(row.classNum);
  const systemName = Number.isInteger(num) ? classNames[num] : undefined;
  const name = systemName !== undefined && systemName !== null ? systemName : text(row.className);
  return classLabel(name, row.section) || MISSING;
}

/** PARTIALLY_PAID → "Partially paid"; nothing → "Not set". */
export function sentenceLabel(value: unknown): string {
  if (value === null || value === undefined || value === '') return 'Not set';
  const words = String(value).replace(/_/g, ' ').toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

/**
 * Names as read straight from SQL: every word capitalised, where a word starts after any
 * character that is not a letter, digit or underscore ("o'neil-ADE" → "O'Neil-Ade").
 */
export function capitalizeWords(value: unknown): string {
  return text(value)
    .trim()
    .toLowerCase()
    .replace(
      /(^|[^\p{L}\p{N}_])([\p{L}\p{N}_])/gu,
      (_, before: string, first: string) => before + first.toUpperCase(),
    );
}

/** The computer's own calendar date. */
export const todayKey = localDayKey;
