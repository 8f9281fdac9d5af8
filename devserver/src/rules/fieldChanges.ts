// What a write actually changes. A pushed record carries every field, changed or not: a rule
// checks a field only where the write sets it to something other than what is stored, so a
// whole-record push of an untouched field is never taken for a change of it.

import type { Json } from '../records.js';
import type { WriteAttempt } from './writeRule.js';

const same = (a: Json | undefined, b: Json | undefined) =>
  a === b || JSON.stringify(a ?? null) === JSON.stringify(b ?? null);

/** Whether the write sets the field: any value sent on a create, a different one on an update. */
export function sets(attempt: WriteAttempt, field: string): boolean {
  const change = attempt.change;
  if (!change || !(field in change) || change[field] === undefined) return false;
  if (attempt.action === 'create' || !attempt.before) return true;
  return !same(change[field], attempt.before[field]);
}

/** Whether the write sets any of the fields. */
export const setsAny = (attempt: WriteAttempt, fields: readonly string[]) =>
  fields.some((f) => sets(attempt, f));
