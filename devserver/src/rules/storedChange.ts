// What a write changes against the stored record. A push carries the whole record as the client
// keeps it, so a field that is present with its stored value is no change.

import { idOf } from '../ops/classSections.js';
import type { RecordData } from '../records.js';
import type { WriteAttempt } from './writeRule.js';

const canonical = (v: unknown): unknown => {
  if (v === undefined || v === '') return null;
  if (v && typeof v === 'object' && !Array.isArray(v)) return idOf(v) ?? v;
  return v;
};

/** Whether the write sets `field` to a value other than the stored one. */
export function changes(attempt: WriteAttempt, field: string): boolean {
  const change = attempt.change;
  if (!change || change[field] === undefined) return false;
  return (
    JSON.stringify(canonical(change[field])) !== JSON.stringify(canonical(attempt.before?.[field]))
  );
}

/** The first id a record names under any of `fields` (a reference as an id or an object). */
export function refOf(record: RecordData | null, ...fields: string[]): string | null {
  for (const field of fields) {
    const id = idOf(record?.[field]);
    if (id) return id;
  }
  return null;
}

/** A status as the stores keep it: upper case, empty when none. */
export const statusOf = (v: unknown): string =>
  typeof v === 'string' ? v.trim().toUpperCase() : '';
