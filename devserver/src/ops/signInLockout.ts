import { ROLE_STORE } from '../accounts.js';
import type { App } from '../appTypes.js';
import type { Role } from '../auth/jwt.js';
import { forbidden, type GqlError } from '../graphql/errors.js';
import { serverNow } from './serverClock.js';

// Wrong passwords in a row lock an account for a while, by its school's security settings, so
// a password cannot be guessed by trying. The count and the lock live in the server's
// database: a restart with a data file keeps them.

const DEFAULT_MAX_ATTEMPTS = 5;
const DEFAULT_LOCKOUT_MINUTES = 15;

interface Failures {
  failures: number;
  locked_until: number | null;
}

const wholeAtLeastOne = (v: unknown, fallback: number) =>
  typeof v === 'number' && Number.isInteger(v) && v >= 1 ? v : fallback;

function policyOf(app: App, role: Role, account: string) {
  const schoolId =
    role === 'admin' ? account : String(app.records.get(ROLE_STORE[role], account)?.school ?? '');
  const school = schoolId ? app.records.get('schools', schoolId) : null;
  const raw = school?.data.securitySettings;
  const settings = raw && typeof raw === 'object' && !Array.isArray(raw) ? raw : {};
  return {
    maxAttempts: wholeAtLeastOne(settings.maxLoginAttempts, DEFAULT_MAX_ATTEMPTS),
    lockoutMs: wholeAtLeastOne(settings.lockoutDurationMinutes, DEFAULT_LOCKOUT_MINUTES) * 60_000,
  };
}

function failuresOf(app: App, account: string): Failures {
  const row = app.db
    .prepare('SELECT failures, locked_until FROM sign_in_failures WHERE account = ?')
    .get(account) as Failures | undefined;
  return row ?? { failures: 0, locked_until: null };
}

function lockedError(untilMs: number, nowMs: number): GqlError {
  const minutes = Math.max(1, Math.ceil((untilMs - nowMs) / 60_000));
  return forbidden(
    `Too many failed sign-in attempts. Try again in ${minutes} minute${minutes === 1 ? '' : 's'}.`,
  );
}

/** The refusal of an account locked now; null when it may try its password. */
export function lockoutOf(app: App, account: string): GqlError | null {
  const until = failuresOf(app, account).locked_until;
  const now = serverNow(app).getTime();
  return until !== null && until > now ? lockedError(until, now) : null;
}

/**
 * Counts a wrong password. The one that reaches the school's limit locks the account and is
 * answered with the lock; the others with null. A lock that has run out starts a new count.
 */
export function recordFailure(app: App, role: Role, account: string): GqlError | null {
  const now = serverNow(app).getTime();
  const known = failuresOf(app, account);
  const expired = known.locked_until !== null && known.locked_until <= now;
  const failures = (expired ? 0 : known.failures) + 1;
  const policy = policyOf(app, role, account);
  const lockedUntil = failures >= policy.maxAttempts ? now + policy.lockoutMs : null;
  app.db
    .prepare(
      `INSERT INTO sign_in_failures (account, failures, locked_until) VALUES (?, ?, ?)
       ON CONFLICT(account) DO UPDATE SET failures = excluded.failures,
         locked_until = excluded.locked_until`,
    )
    .run(account, lockedUntil === null ? failures : 0, lockedUntil);
  return lockedUntil === null ? null : lockedError(lockedUntil, now);
}

/** A right password ends the count. */
export function clearFailures(app: App, account: string): void {
  app.db.prepare('DELETE FROM sign_in_failures WHERE account = ?').run(account);
}
