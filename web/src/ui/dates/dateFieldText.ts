// What a date field shows and reads. Records keep ISO values ("2026-09-07", "2026-09-07T08:30",
// "2026-09"); people read and type them day first ("07/09/2026", "07/09/2026 08:30", "09/2026"),
// whatever locale the computer runs in.

import { formatDate } from '@tvh/common/dates/formatDate';

export type DateFieldKind = 'date' | 'datetime-local' | 'month';

/** How each kind is written, for placeholders and error texts. */
export const DATE_FIELD_PATTERN: Record<DateFieldKind, string> = {
  date: 'dd/mm/yyyy',
  'datetime-local': 'dd/mm/yyyy hh:mm',
  month: 'mm/yyyy',
};

const two = (n: number) => String(n).padStart(2, '0');
const four = (n: number) => String(n).padStart(4, '0');

const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const ISO_DATE_TIME = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::\d{2}(?:\.\d+)?)?$/;
const ISO_MONTH = /^(\d{4})-(\d{2})$/;
// Day first, with "/", "." or "-" between the parts; a two-digit year is this century.
const TYPED_DAY = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4}|\d{2})$/;
const TYPED_DATE_TIME =
  /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4}|\d{2})(?:,?\s+|T)(\d{1,2})[:.](\d{2})$/;
const TYPED_MONTH = /^(\d{1,2})[/.-](\d{4})$/;

const fullYear = (text: string) => (text.length === 2 ? 2000 + Number(text) : Number(text));

function isRealDay(year: number, month: number, day: number): boolean {
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  // Day 0 of the next month is the last day of this one; UTC keeps clock changes out of it.
  return day <= new Date(Date.UTC(year, month, 0)).getUTCDate();
}

const isoDay = (year: number, month: number, day: number) =>
  isRealDay(year, month, day) ? `${four(year)}-${two(month)}-${two(day)}` : null;

function isoDateTime(year: number, month: number, day: number, hour: number, minute: number) {
  const date = isoDay(year, month, day);
  if (!date || hour > 23 || minute > 59) return null;
  return `${date}T${two(hour)}:${two(minute)}`;
}

const isoMonth = (year: number, month: number) =>
  year >= 1 && month >= 1 && month <= 12 ? `${four(year)}-${two(month)}` : null;

/** The day a text names when it is a plain day, ISO or typed day first; null otherwise. */
function plainDay(typed: string): string | null {
  const n = (m: RegExpMatchArray, i: number) => Number(m[i]);
  const iso = typed.match(ISO_DAY);
  if (iso) return isoDay(n(iso, 1), n(iso, 2), n(iso, 3));
  const m = typed.match(TYPED_DAY);
  return m ? isoDay(fullYear(m[3]), n(m, 2), n(m, 1)) : null;
}

/** Whether a date-and-time field's text is a plain day it completes with its day time. */
export function isPlainDay(kind: DateFieldKind, text: string): boolean {
  return kind === 'datetime-local' && plainDay(text.trim()) !== null;
}

/**
 * The ISO value of what was typed in a field of this kind, "" for an empty field, null when the
 * text is no such date. An ISO value is taken as well (pasted from elsewhere, or set by a script).
 * A date-and-time field reads a plain day as that day at its start (00:00), rather than losing it.
 */
export function parseDateFieldText(kind: DateFieldKind, text: string): string | null {
  const typed = text.trim();
  if (typed === '') return '';
  const n = (m: RegExpMatchArray, i: number) => Number(m[i]);
  if (kind === 'date') return plainDay(typed);
  if (kind === 'datetime-local') {
    const iso = typed.match(ISO_DATE_TIME);
    if (iso) return isoDateTime(n(iso, 1), n(iso, 2), n(iso, 3), n(iso, 4), n(iso, 5));
    const m = typed.match(TYPED_DATE_TIME);
    if (m) return isoDateTime(fullYear(m[3]), n(m, 2), n(m, 1), n(m, 4), n(m, 5));
    const day = plainDay(typed);
    return day ? `${day}T00:00` : null;
  }
  const iso = typed.match(ISO_MONTH);
  if (iso) return isoMonth(n(iso, 1), n(iso, 2));
  const m = typed.match(TYPED_MONTH);
  return m ? isoMonth(n(m, 2), n(m, 1)) : null;
}

/** How a field of this kind shows a stored ISO value; "" for none or one it cannot read. */
export function dateFieldText(kind: DateFieldKind, value: string | null | undefined): string {
  if (!value) return '';
  if (kind === 'date') {
    // Stored days sometimes carry a time ("2026-09-07T00:00:00.000Z"): the field shows the day.
    const m = value.slice(0, 10).match(ISO_DAY);
    return m ? `${m[3]}/${m[2]}/${m[1]}` : '';
  }
  if (kind === 'datetime-local') {
    const m = value.match(ISO_DATE_TIME);
    return m ? `${m[3]}/${m[2]}/${m[1]} ${m[4]}:${m[5]}` : '';
  }
  const m = value.match(ISO_MONTH);
  return m ? `${m[2]}/${m[1]}` : '';
}

// A bound is read as the screens write dates; a month has no such form, so it reads as typed.
const boundText = (kind: DateFieldKind, bound: string) =>
  kind === 'month'
    ? dateFieldText(kind, bound)
    : formatDate(kind === 'date' ? bound.slice(0, 10) : bound, kind === 'datetime-local');

/**
 * Why a typed text is refused, or "" when it is a date of this kind inside [min, max] (ISO
 * bounds of the same kind; ISO values of one kind order as text).
 */
export function dateFieldError(
  kind: DateFieldKind,
  text: string,
  bounds: { min?: string; max?: string } = {},
): string {
  const value = parseDateFieldText(kind, text);
  if (value === null) {
    return `"${text.trim()}" is not a date: write it as ${DATE_FIELD_PATTERN[kind]}`;
  }
  if (value === '') return '';
  if (bounds.min && value < bounds.min)
    return `Enter a date on or after ${boundText(kind, bounds.min)}`;
  if (bounds.max && value > bounds.max)
    return `Enter a date on or before ${boundText(kind, bounds.max)}`;
  return '';
}
