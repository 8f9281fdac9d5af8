// Small in-memory groupings the sections make after SQL has done the counting: labels that only
// exist once a value is formatted ("Severe" and "SEVERE" are one label) are merged here.
import { toNumber } from './formats';

export interface Tally {
  label: string;
  count: number;
}

/**
 * Adds up `amountOf` (one per row by default) under each row's label, largest first; labels
 * that tie keep the order in which they were first met.
 */
export function tallyBy<T>(
  rows: readonly T[],
  labelOf: (row: T) => string,
  amountOf: (row: T) => unknown = () => 1,
): Tally[] {
  const totals = new Map<string, number>();
  for (const row of rows) {
    const label = labelOf(row);
    totals.set(label, (totals.get(label) ?? 0) + toNumber(amountOf(row)));
  }
  return [...totals].map(([label, count]) => ({ label, count })).sort((a, b) => b.count - a.count);
}

/** The same tally put in text order of its labels (months, "No date" after them). */
export function inLabelOrder(items: readonly Tally[]): Tally[] {
  return [...items].sort((a, b) => (a.label < b.label ? -1 : a.label > b.label ? 1 : 0));
}
