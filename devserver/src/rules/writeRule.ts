// One write rule per store: the check an operation makes before it writes a record, written
// once and called by every path of the same write (the GraphQL operation and the sync push).
//
// A rule sees the record as stored (for an update or a delete) and the fields the write sets
// (for a create or an update), and answers why the write may not stand, or null. Operations
// turn a refusal into the GraphQL error they answer; the push answers the change REJECTED with
// the same message, and the rest of its batch goes on.

import type { App, RequestCtx } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { GqlError, type ErrorCode } from '../graphql/errors.js';
import type { RecordData, StoredRecord } from '../records.js';

export type WriteAction = 'create' | 'update' | 'delete';

export interface WriteAttempt {
  readonly app: App;
  readonly claims: TokenClaims;
  /** The store's storage name (as records are kept on the server). */
  readonly storage: string;
  readonly action: WriteAction;
  /** The stored record's id, for an update or a delete. */
  readonly id: string | null;
  /** The record as stored, for an update or a delete. */
  readonly before: RecordData | null;
  /** The fields the write sets, for a create or an update (null for a delete). */
  readonly change: RecordData | null;
  /**
   * Set by an operation whose form asks for every value it sends to be checked, a value equal
   * to the stored one too (a rename to the same name is still a rename). A push never sets it.
   */
  readonly checkEverySent?: boolean;
}

export interface Refusal {
  readonly code: Extract<ErrorCode, 'FORBIDDEN' | 'BAD_USER_INPUT' | 'NOT_FOUND'>;
  readonly message: string;
}

export type WriteRule = (attempt: WriteAttempt) => Refusal | null;

/** A store whose pushes need no rule of their own, with the reason. */
export interface NoRule {
  readonly none: string;
}

/** The attempt a write makes on the store, as an operation or a push hands it to the rule. */
export function writeAttempt(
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

export const refuseForbidden = (message: string): Refusal => ({ code: 'FORBIDDEN', message });
export const refuseInput = (message: string): Refusal => ({ code: 'BAD_USER_INPUT', message });
export const refuseMissing = (message: string): Refusal => ({ code: 'NOT_FOUND', message });

/** The record as it will be after the write (the stored fields with the change laid over). */
export function afterWrite(attempt: WriteAttempt): RecordData {
  return { ...(attempt.before ?? {}), ...(attempt.change ?? {}) };
}

/** The first refusal of several rules, in order. */
export function allOf(...rules: WriteRule[]): WriteRule {
  return (attempt) => {
    for (const rule of rules) {
      const refusal = rule(attempt);
      if (refusal) return refusal;
    }
    return null;
  };
}

/** For an operation: throws the refusal as the GraphQL error the operation answers. */
export function enforce(rule: WriteRule, attempt: WriteAttempt): void {
  const refusal = rule(attempt);
  if (refusal) throw new GqlError(refusal.code, refusal.message);
}

/**
 * For a rule built on an operation's own checks (which throw the operation's GraphQL error):
 * the check's refusal, so a push is refused with the very message the operation answers. A
 * forbidden or missing record keeps its code; any other error of the operation is the input's
 * fault. Anything that is not the operation's error is a fault of the server, and rises.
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

/** The request context an operation's readers take, for a rule that has only the app. */
export function readerCtx(app: App): RequestCtx {
  return { app, claims: null, hadToken: false, headers: {} };
}
