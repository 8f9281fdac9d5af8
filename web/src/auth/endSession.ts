import { forgetSetupPassword } from './setupPassword';
import type { SessionDeps } from './sessionDeps';

/** Ends the signed-in session on this page: no refresh, no key, no password in memory. */
export function endSession(deps: Pick<SessionDeps, 'db' | 'refresh'>): void {
  deps.refresh.stop();
  deps.db.clearSession();
  forgetSetupPassword();
}
