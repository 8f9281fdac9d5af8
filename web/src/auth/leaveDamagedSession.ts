// The ways out of a session whose database file a read or write found damaged: the notice the
// sign-in shows, offered where the user already is.
import type { DamagedDatabaseError } from '../db/damagedFile';
import { endSession } from './endSession';
import type { SessionDeps } from './sessionDeps';
import type { StoppableEngine } from './signOut';

export const STARTED_AGAIN =
  'The damaged file is kept aside. Sign in to download your data again from the school server.';

export interface LeaveDeps extends SessionDeps {
  navigate(path: string): void;
  /** Forgets every answer the GraphQL client has cached. */
  resetCache(): Promise<unknown> | void;
}

/**
 * Ends the session and goes to the role's sign-in. `setAside`: the damaged file is moved aside
 * first (kept, never deleted), so the next sign-in starts a new database from the server's copy;
 * the stored user goes with it, as its offline sign-in would open that new, empty file. Fails,
 * leaving the session as it was, when the file cannot be set aside.
 */
export async function leaveDamagedSession(
  deps: LeaveDeps,
  damage: DamagedDatabaseError,
  signInRoute: string,
  { setAside, engine }: { setAside: boolean; engine?: StoppableEngine | null },
): Promise<void> {
  if (setAside) {
    const aside = await deps.db.setAsideDamaged(damage.dbName);
    deps.log('[leaveDamagedSession] damaged database set aside as', aside);
    deps.storages.local.clear();
  }
  engine?.stop();
  deps.storages.session.clear();
  endSession(deps);
  await deps.resetCache();
  deps.navigate(signInRoute);
}
