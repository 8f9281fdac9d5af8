import type { RecordData } from '../records.js';
import { filterValueOf, idOf } from '../recordRefs.js';

/**
 * Keys of a read's input that steer paging, sorting or a free-text search rather than select
 * records by equality, each with the GraphQL type a read's input declares it as.
 */
export const READ_CONTROLS: Readonly<Record<string, string>> = {
  page: 'Int',
  limit: 'PageSize',
  cursor: 'String',
  sortBy: 'String',
  sortOrder: 'String',
  school: 'ID',
  search: 'String',
};

const NOT_FILTERS = new Set(Object.keys(READ_CONTROLS));

function matches(actual: unknown, wanted: unknown): boolean {
  if (Array.isArray(wanted)) return wanted.some((w) => matches(actual, w));
  if (Array.isArray(actual)) return actual.some((a) => matches(idOf(a), wanted));
  return (
    actual === wanted ||
    (actual !== undefined && actual !== null && String(actual) === String(wanted))
  );
}

function searchMatches(record: RecordData, text: string): boolean {
  const needle = text.toLowerCase();
  return Object.values(record).some(
    (v) => typeof v === 'string' && v.toLowerCase().includes(needle),
  );
}

/**
 * Keys that read a range of a date field instead of equality: [from, to). The class pages ask
 * for one day's attendance of a class this way.
 */
export const RANGES: Readonly<Record<string, { field: string; end: 'from' | 'to' }>> = {
  dateFrom: { field: 'date', end: 'from' },
  dateTo: { field: 'date', end: 'to' },
};

const timeOf = (v: unknown): number | null => {
  if (typeof v !== 'string' && typeof v !== 'number') return null;
  const t = typeof v === 'number' ? v : Date.parse(v);
  return Number.isFinite(t) ? t : null;
};

function inRange(record: RecordData, key: string, wanted: unknown): boolean {
  const range = RANGES[key];
  const actual = timeOf(record[range.field]);
  const bound = timeOf(wanted);
  if (actual === null || bound === null) return false;
  return range.end === 'from' ? actual >= bound : actual < bound;
}

const isRange = (record: RecordData, key: string) => !(key in record) && key in RANGES;

/** Filters by equality on each given key (lists mean any of), plus a free-text `search`. */
export function applyFilters(items: RecordData[], filters: unknown): RecordData[] {
  if (!filters || typeof filters !== 'object' || Array.isArray(filters)) return items;
  const entries = Object.entries(filters as Record<string, unknown>).filter(
    ([k, v]) => !NOT_FILTERS.has(k) && v !== undefined && v !== null && v !== '',
  );
  const search = (filters as Record<string, unknown>).search;
  return items.filter(
    (r) =>
      entries.every(([k, v]) =>
        isRange(r, k) ? inRange(r, k, v) : matches(filterValueOf(r, k), v),
      ) &&
      (typeof search !== 'string' || !search.trim() || searchMatches(r, search.trim())),
  );
}
