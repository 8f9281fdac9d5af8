// Whether a write changes a field. A push carries the whole record as the client keeps it, so a
// field being present says nothing: only a value other than the stored one is a change. The
// client's copy may spell the same value differently (a reference as an object or an id, a flag
// as 1 or true, an instant in another form), and those count as the same value.

import { idOf } from '../ops/classSections.js';
import { GqlError } from '../graphql/errors.js';
import { refuseInput, type Refusal, type WriteAttempt } from './writeRule.js';

const FLAG_TRUE = new Set<unknown>([true, 1, '1', 'true']);
const FLAG_FALSE = new Set<unknown>([false, 0, '0', 'false']);
const INSTANT = /^\d{4}-\d{2}-\d{2}T/;

function canonical(value: unknown): unknown {
  if (value === undefined || value === null || value === '') return null;
  if (FLAG_TRUE.has(value)) return true;
  if (FLAG_FALSE.has(value)) return null;
  if (typeof value === 'string' && INSTANT.test(value)) {
    const ms = Date.parse(value);
    return Number.isNaN(ms) ? value : ms;
  }
  const id = typeof value === 'object' && !Array.isArray(value) ? idOf(value) : null;
  return id ?? value;
}

/** Whether two values of one field are the same value, however the client spelled it. */
export function sameValue(a: unknown, b: unknown): boolean {
  return JSON.stringify(canonical(a)) === JSON.stringify(canonical(b));
}

/** Whether the write sets the field to something other than the stored value. */
export function setsNew(attempt: WriteAttempt, field: string): boolean {
  const change = attempt.change;
  if (!change || change[field] === undefined) return false;
  return !sameValue(change[field], attempt.before?.[field]);
}

/** The fields among `fields` that the write changes. */
export function changedFields(attempt: WriteAttempt, fields: readonly string[]): string[] {
  return fields.filter((f) => setsNew(attempt, f));
}

/**
 * Runs an operation's own input check (which throws the operation's GraphQL error) and answers
 * its refusal, so the push refuses with the very message the operation gives.
 */
export function refusalOf(check: () => unknown): Refusal | null {
  try {
    check();
    return null;
  } catch (err) {
    if (!(err instanceof GqlError)) throw err;
    if (err.code === 'FORBIDDEN' || err.code === 'NOT_FOUND')
      return { code: err.code, message: err.message };
    return refuseInput(err.message);
  }
}
