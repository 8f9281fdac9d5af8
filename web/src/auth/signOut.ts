// Sign-out: everything this computer holds for the user goes, the database's tables included.
import { endSession } from './endSession';
import { openRoleDatabase } from '../db/roleDatabase';
import { readStoredAuth } from './storedAuth';
import type { SessionDeps } from './sessionDeps';

export type SignOutNotice = 'loading' | 'success' | 'error';

export interface SignOutDeps extends SessionDeps {
  navigate(path: string): void;
  notify(result: SignOutNotice, message: string): void;
  /** Forgets every answer the GraphQL client has cached. */
  resetCache(): Promise<unknown> | void;
}

export interface StoppableEngine {
  stop(): void;
}

export const LOGGING_OUT = '\u{1F504} Logging out...';
export const LOGGED_OUT = 'Logged out successfully';
export const resetFailure = (reason: string) => `\u{274C} Error during app reset: ${reason}`;

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

/**
 * The start page signs out with no database open (nothing was unlocked yet): open the one the
 * stored user names, so the count and the wipe act on that user's file.
 */
export async function openSignedInDatabase(deps: SessionDeps): Promise<void> {
  if (deps.db._getDb()) return;
  const auth = readStoredAuth(deps.storages.local);
  if (auth?.type) await openRoleDatabase(deps.db, auth.type, auth.id);
}

/** Changes still waiting for the server; a queue that cannot be read counts as one if any. */
export async function countUnsentChanges(deps: SessionDeps): Promise<number> {
  try {
    const counts = await deps.db.getSyncQueueCounts();
    return Number(counts.waiting) + Number(counts.attention);
  } catch {
    const pending = await deps.db.hasPendingChanges().catch(() => false);
    return pending ? 1 : 0;
  }
}

export async function signOut(deps: SignOutDeps, engine?: StoppableEngine | null): Promise<void> {
  let wipeError: unknown = null;
  const hadUser = readStoredAuth(deps.storages.local) !== null;
  try {
    deps.notify('loading', LOGGING_OUT);
    deps.navigate('/login');
    await deps.resetCache();
    // The wipe is many statements long. The stored user goes only once it is over: a page that
    // goes away part way leaves the start page offering this user's sign-out again, where an
    // online sign-in would reopen the half-emptied file and keep its changed rows unsent.
    if (deps.db._getDb()) {
      try {
        await deps.db.wipeAll();
      } catch (err) {
        deps.log('[useResetApp] wipeAll failed:', err);
        wipeError = err;
      }
    } else if (hadUser) {
      wipeError = new Error("this computer's copy could not be opened");
    }
    deps.storages.local.clear();
    deps.storages.session.clear();
    endSession(deps);
    engine?.stop();
  } catch (err) {
    deps.log('❌ Error during app reset:', err);
    deps.notify('error', resetFailure(messageOf(err)));
    return;
  }
  // The user was told their copy is removed: a copy still on disk is no success.
  if (wipeError) deps.notify('error', resetFailure(messageOf(wipeError)));
  else deps.notify('success', LOGGED_OUT);
}
