// What a write changes. A push carries the whole record as the client keeps it, changed fields
// and untouched ones alike, so a field being present says nothing: a rule checks a field only
// where the write sets it to something other than what is stored. The client's copy may spell
// the stored value differently (a reference as an object or an id, a flag as 1 or true, one
// instant in another form, an object's keys in another order, an empty value as '' or null),
// and a value spelled differently is the same value.

import type { RecordData } from '../records.js';
import { refOf } from './references.js';
import type { WriteAttempt } from './writeRule.js';

const FLAG_TRUE = new Set<unknown>([true, 1, '1', 'true']);
const FLAG_FALSE = new Set<unknown>([false, 0, '0', 'false']);
const INSTANT = /^\d{4}-\d{2}-\d{2}T/;

const isEmpty = (v: unknown) => v === undefined || v === null || v === '';

/** A flag's state as the client may spell it (1 and 0, '1', 'true'); an unset flag is off. */
function flagOf(v: unknown): unknown {
  if (FLAG_TRUE.has(v)) return true;
  if (FLAG_FALSE.has(v) || isEmpty(v)) return false;
  return v;
}

/** A value with its spelling taken off: an empty value as null, an instant as its moment. */
function plain(v: unknown): unknown {
  if (isEmpty(v)) return null;
  if (typeof v === 'string' && INSTANT.test(v)) {
    const ms = Date.parse(v);
    return Number.isNaN(ms) ? v : `instant:${ms}`;
  }
  return v;
}

function sameShape(a: unknown, b: unknown): boolean {
  // Beside a flag, 1 and 0 are its spellings; elsewhere 0 is a number (a score of 0 is a score).
  if (typeof a === 'boolean' || typeof b === 'boolean') return flagOf(a) === flagOf(b);
  const x = plain(a);
  const y = plain(b);
  if (x === y) return true;
  if (typeof x !== 'object' || typeof y !== 'object' || x === null || y === null) return false;
  if (Array.isArray(x) || Array.isArray(y)) {
    if (!Array.isArray(x) || !Array.isArray(y) || x.length !== y.length) return false;
    return x.every((item, i) => sameShape(item, y[i]));
  }
  const left = x as Record<string, unknown>;
  const right = y as Record<string, unknown>;
  const keys = new Set([...Object.keys(left), ...Object.keys(right)]);
  for (const key of keys) if (!sameShape(left[key], right[key])) return false;
  return true;
}

/** A field's value as compared: a reference kept as an object is its id. */
const fieldValue = (v: unknown): unknown =>
  v && typeof v === 'object' && !Array.isArray(v) ? (refOf(v) ?? v) : v;

/** Whether two values of one field are the same value, however the client spelled them. */
export function sameValue(a: unknown, b: unknown): boolean {
  return sameShape(fieldValue(a), fieldValue(b));
}

/**
 * Whether the write sets the field to a value other than the stored one. A create is compared
 * with nothing stored, so an empty value (or a flag left off) it carries is no change.
 */
export function changes(attempt: WriteAttempt, field: string): boolean {
  const value = attempt.change?.[field];
  if (value === undefined) return false;
  return !sameValue(value, attempt.before?.[field]);
}

/** The fields among `fields` that the write changes. */
export function changedAmong(attempt: WriteAttempt, fields: readonly string[]): string[] {
  return fields.filter((f) => changes(attempt, f));
}

/**
 * Whether the write sets the field for a rule to check: on a create any value it sends, empty
 * ones too (a field a create must fill is refused when sent empty); on an update a changed one,
 * or any one sent where the operation asks for every sent value to be checked.
 */
export function writes(attempt: WriteAttempt, field: string): boolean {
  if (attempt.change?.[field] === undefined) return false;
  if (attempt.action === 'create' || !attempt.before || attempt.checkEverySent) return true;
  return changes(attempt, field);
}

/** Whether the write sets any of the fields, as `writes` counts them. */
export const writesAny = (attempt: WriteAttempt, fields: readonly string[]) =>
  fields.some((f) => writes(attempt, f));

/** Every field the write sets with its value, as `writes` counts them. */
export function writtenFields(attempt: WriteAttempt): RecordData {
  const out: RecordData = {};
  for (const [field, value] of Object.entries(attempt.change ?? {}))
    if (writes(attempt, field)) out[field] = value;
  return out;
}

/** A status as the stores keep it: upper case, empty when none. */
export const statusOf = (v: unknown): string =>
  typeof v === 'string' ? v.trim().toUpperCase() : '';
