import { ROLE_STORE } from '../accounts.js';
import type { App } from '../appTypes.js';
import { forbidden, type GqlError } from '../graphql/errors.js';
import type { StoredRecord } from '../records.js';
import type { Role } from './jwt.js';

// Whether an account may work at all. Sign-in, token refresh and every write of an account's
// record ask the same question, so an account the school removed, disapproved or deactivated
// loses its running sessions at once, not only its next sign-in.

const ROLE_OF_STORE = new Map<string, Role>(
  (Object.entries(ROLE_STORE) as [Role, string][]).map(([role, store]) => [store, role]),
);

/** Why the account's record keeps it from working now; null when it may. */
export function accountRefusal(role: Role, rec: StoredRecord | null): GqlError | null {
  if (!rec || rec.deleted) return forbidden('This account no longer exists.');
  if (role === 'admin') return null;
  if (rec.data.status === 'PENDING')
    return forbidden("Your account is waiting for your school admin's approval.");
  if (rec.data.status === 'DISAPPROVED')
    return forbidden('Your account was not approved by your school.');
  if (rec.data.isActive === false) return forbidden('Your account has been deactivated.');
  return null;
}

/** The account's record as stored now, checked as above. */
export function currentAccountRefusal(app: App, role: Role, id: string): GqlError | null {
  return accountRefusal(role, app.records.get(ROLE_STORE[role], id));
}

/**
 * Ends the sessions of an account as soon as any write leaves its record barred: its tokens are
 * revoked, which also closes its live connections.
 */
export function endSessionsOfBarredAccounts(app: Pick<App, 'writer' | 'tokens'>): void {
  app.writer.onWrite((saved) => {
    const role = ROLE_OF_STORE.get(saved.store);
    if (role && accountRefusal(role, saved)) app.tokens.revokeSubject(saved.id);
  });
}
