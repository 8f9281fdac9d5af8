// Helpers for write rules built from the operations' own field readers: the readers throw the
// GraphQL error an operation answers, and a rule answers the same message as a refusal.

import type { App, RequestCtx } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { GqlError } from '../graphql/errors.js';
import { isServerId } from '../ids.js';
import type { RecordData, StoredRecord } from '../records.js';
import type { Refusal, WriteAction, WriteAttempt } from './writeRule.js';

const REFUSAL_CODES: readonly string[] = ['FORBIDDEN', 'BAD_USER_INPUT', 'NOT_FOUND'];

/** The refusal a check throws, or null when it passes; any other failure is a fault and rises. */
export function refusalOf(check: () => unknown): Refusal | null {
  try {
    check();
    return null;
  } catch (err) {
    if (err instanceof GqlError && REFUSAL_CODES.includes(err.code))
      return { code: err.code as Refusal['code'], message: err.message };
    throw err;
  }
}

/** Deep equality of stored JSON values, whatever the order of an object's keys. */
export function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if ((a ?? null) === null && (b ?? null) === null) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  if (Array.isArray(a)) {
    const other = b as unknown[];
    return a.length === other.length && a.every((x, i) => sameValue(x, other[i]));
  }
  const left = a as Record<string, unknown>;
  const right = b as Record<string, unknown>;
  const keys = new Set([...Object.keys(left), ...Object.keys(right)]);
  for (const key of keys) if (!sameValue(left[key], right[key])) return false;
  return true;
}

/**
 * The fields a write really changes. A push carries the whole record, unchanged fields too: a
 * field equal to the stored one is no change, so nothing is refused merely for being present.
 */
export function changedFields(attempt: WriteAttempt): RecordData {
  const change = attempt.change ?? {};
  const before = attempt.before;
  const out: RecordData = {};
  for (const [key, value] of Object.entries(change)) {
    if (value === undefined) continue;
    if (before && sameValue(before[key], value)) continue;
    out[key] = value;
  }
  return out;
}

/** A reference the write sets to a record already on the server (a temporary id waits). */
export const serverRef = (v: unknown): string | null => {
  const id = typeof v === 'string' ? v : v && typeof v === 'object' ? (v as RecordData).id : null;
  return isServerId(id) ? id : null;
};

/** The request context the operations' readers take, for a rule that has only the app. */
export function readerCtx(app: App): RequestCtx {
  return { app, claims: null, hadToken: false, headers: {} };
}

/** The write an operation is about to make, for the store's rule. */
export function operationWrite(
  app: App,
  claims: TokenClaims,
  storage: string,
  action: WriteAction,
  stored: StoredRecord | null,
  change: RecordData | null,
): WriteAttempt {
  return {
    app,
    claims,
    storage,
    action,
    id: stored?.id ?? null,
    before: stored?.data ?? null,
    change,
  };
}
