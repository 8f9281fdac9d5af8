import type { App } from '../appTypes.js';
import type { Role, TokenClaims } from './jwt.js';

export interface Account {
  id: string;
  role: Role;
  email: string;
}

/**
 * Gives an existing account a new password and ends its other sessions: whoever held the old
 * password keeps no way in. The session that made the change goes on when it is the account's
 * own; the same password sent again changes nothing.
 */
export async function changePassword(
  app: App,
  account: Account,
  password: string,
  by: TokenClaims,
): Promise<void> {
  if ((await app.credentials.check(account.role, account.email, password)) === account.id) return;
  await app.credentials.set(account.id, account.role, account.email, password);
  app.tokens.revokeSubject(account.id, by.sub === account.id ? by.jti : undefined);
}
