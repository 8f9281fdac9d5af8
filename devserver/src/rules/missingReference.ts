import { changes } from './fieldChanges.js';
import { refIn, schoolRecord } from './references.js';
import { refuseMissing, type Refusal, type WriteAttempt } from './writeRule.js';

/**
 * Why a write may not set the reference under `field` (or its `<field>Id` spelling): checked
 * on a create and wherever the write changes it, the record must be live and of the school.
 */
export function missingRefRefusal(
  attempt: WriteAttempt,
  field: string,
  store: string,
  message: string,
): Refusal | null {
  const { app, claims, action, change } = attempt;
  if (action === 'delete') return null;
  const fieldOf = [field, `${field}Id`];
  const sets = action === 'create' || fieldOf.some((f) => changes(attempt, f));
  if (!sets) return null;
  const after = { ...(attempt.before ?? {}), ...(change ?? {}) };
  const id = refIn(after, ...fieldOf);
  return schoolRecord(app, claims.school, store, id) ? null : refuseMissing(message);
}
