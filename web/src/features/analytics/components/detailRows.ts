// Searching and sorting a detail table's rows, in memory (the sections cap their tables).
import type { DetailColumn, DetailRow } from '../engine/types';

export type SortDirection = 'desc' | 'asc';
export interface SortState {
  key: string;
  direction: SortDirection;
}

/** Rows in which any column's value, as text, holds the trimmed, lower-cased search. */
export function searchRows(
  rows: readonly DetailRow[],
  columns: readonly DetailColumn[],
  search: string,
): DetailRow[] {
  const wanted = search.trim().toLowerCase();
  if (!wanted) return [...rows];
  return rows.filter((row) =>
    columns.some((c) =>
      String(row[c.key] ?? '')
        .toLowerCase()
        .includes(wanted),
    ),
  );
}

/** A cell's sort value: a number where the text is one once ₦, commas, % and blanks go. */
export function sortValue(value: unknown): number | string {
  if (typeof value === 'number') return value;
  const text = String(value ?? '');
  const bare = text.replace(/[₦,%\s]/g, '');
  if (bare !== '' && Number.isFinite(Number(bare))) return Number(bare);
  return text.toLowerCase();
}

function compare(a: number | string, b: number | string): number {
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  const x = String(a);
  const y = String(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

/** The rows by one column, or in the section's own order without a sort. */
export function sortRows(rows: readonly DetailRow[], sort: SortState | null): DetailRow[] {
  if (!sort) return [...rows];
  const sign = sort.direction === 'asc' ? 1 : -1;
  return rows
    .map((row, i) => ({ row, i, v: sortValue(row[sort.key]) }))
    .sort((a, b) => sign * compare(a.v, b.v) || a.i - b.i)
    .map((x) => x.row);
}

/** A header click: first descending, then ascending, then back to the section's order. */
export function nextSort(current: SortState | null, key: string): SortState | null {
  if (!current || current.key !== key) return { key, direction: 'desc' };
  return current.direction === 'desc' ? { key, direction: 'asc' } : null;
}
