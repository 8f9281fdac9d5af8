import { counted } from '@tvh/common/naming/counted';
import { ROLE_STORE } from '../../accounts.js';
import type { App } from '../../appTypes.js';
import type { Role } from '../../auth/jwt.js';
import { forbidden, type GqlError } from '../../graphql/errors.js';
import { serverNow } from './serverClock.js';

// Wrong passwords in a row lock an account for a while, by its school's security settings, so
// a password cannot be guessed by trying. The count and the lock live in the server's
// database: a restart with a data file keeps them.
//
// The password check is slow and asynchronous, so guesses sent at once would all pass the lock
// test before any of them was counted. Each attempt is therefore counted before its check, as
// a check under way, and an attempt that would take the account's wrong passwords plus checks
// under way to the limit waits until a check ends: the checks' outcome decides whether it is
// checked or refused by the lock they set. So guesses sent at once are checked no further than
// the limit, while the school's computers signing in to one account at once all get in. A right
// password is let through only when no lock was set while it was being checked.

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
  return forbidden(`Too many failed sign-in attempts. Try again in ${counted(minutes, 'minute')}.`);
}

/** The refusal of an account locked now; null when it may try its password. */
function lockoutOf(app: App, account: string): GqlError | null {
  const until = failuresOf(app, account).locked_until;
  const now = serverNow(app).getTime();
  return until !== null && until > now ? lockedError(until, now) : null;
}

function lockFor(app: App, role: Role, account: string, now: number): number {
  const until = now + policyOf(app, role, account).lockoutMs;
  app.db
    .prepare(
      `INSERT INTO sign_in_failures (account, failures, locked_until) VALUES (?, 0, ?)
       ON CONFLICT(account) DO UPDATE SET failures = 0, locked_until = excluded.locked_until`,
    )
    .run(account, until);
  return until;
}

/**
 * Counts a wrong password. The one that reaches the school's limit locks the account and is
 * answered with the lock; the others with null. A lock still running stays as it is and answers
 * every wrong password that finishes under it; a lock that has run out starts a new count.
 */
function recordFailure(app: App, role: Role, account: string): GqlError | null {
  const now = serverNow(app).getTime();
  const known = failuresOf(app, account);
  if (known.locked_until !== null && known.locked_until > now)
    return lockedError(known.locked_until, now);
  const expired = known.locked_until !== null;
  const failures = (expired ? 0 : known.failures) + 1;
  if (failures >= policyOf(app, role, account).maxAttempts)
    return lockedError(lockFor(app, role, account, now), now);
  app.db
    .prepare(
      `INSERT INTO sign_in_failures (account, failures, locked_until) VALUES (?, ?, NULL)
       ON CONFLICT(account) DO UPDATE SET failures = excluded.failures, locked_until = NULL`,
    )
    .run(account, failures);
  return null;
}

/** A right password ends the count. */
function clearFailures(app: App, account: string): void {
  app.db.prepare('DELETE FROM sign_in_failures WHERE account = ?').run(account);
}

/** An account's password checks under way, and the attempts waiting for one to end. */
interface UnderWay {
  checks: number;
  waiting: (() => void)[];
}

/** Per server and account; they live only as long as the requests. */
const checksUnderWay = new WeakMap<App, Map<string, UnderWay>>();

function underWay(app: App, account: string): UnderWay {
  let map = checksUnderWay.get(app);
  if (!map) {
    map = new Map();
    checksUnderWay.set(app, map);
  }
  let entry = map.get(account);
  if (!entry) map.set(account, (entry = { checks: 0, waiting: [] }));
  return entry;
}

/** One check ended: the attempts waiting look again at the count and the lock. */
function checkEnded(app: App, account: string, entry: UnderWay): void {
  entry.checks -= 1;
  const waiting = entry.waiting.splice(0);
  if (entry.checks === 0 && waiting.length === 0) checksUnderWay.get(app)?.delete(account);
  for (const resume of waiting) resume();
}

/**
 * Runs an account's password check under its lock: a locked account is refused before its
 * password is looked at, right or wrong; an attempt beyond the limit waits for the checks under
 * way. A wrong password is counted; a right one ends the count unless a lock came meanwhile.
 * Answers the account's id for a right password and null for a wrong one; throws the lock.
 */
export async function checkUnderLockout(
  app: App,
  role: Role,
  account: string,
  check: () => Promise<string | null>,
): Promise<string | null> {
  for (;;) {
    const locked = lockoutOf(app, account);
    if (locked) throw locked;
    const known = failuresOf(app, account);
    const entry = underWay(app, account);
    // A lock that has run out counts nothing.
    const counted = (known.locked_until !== null ? 0 : known.failures) + entry.checks;
    if (counted < policyOf(app, role, account).maxAttempts) break;
    if (entry.checks === 0) {
      const now = serverNow(app).getTime();
      throw lockedError(lockFor(app, role, account, now), now);
    }
    await new Promise<void>((resume) => entry.waiting.push(resume));
  }

  const entry = underWay(app, account);
  entry.checks += 1;
  let id: string | null;
  try {
    id = await check();
  } finally {
    checkEnded(app, account, entry);
  }
  if (!id) {
    const lockedNow = recordFailure(app, role, account);
    if (lockedNow) throw lockedNow;
    return null;
  }
  const lockedMeanwhile = lockoutOf(app, account);
  if (lockedMeanwhile) throw lockedMeanwhile;
  clearFailures(app, account);
  return id;
}
