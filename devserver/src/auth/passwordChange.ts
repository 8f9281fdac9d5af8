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
  if (await isCurrentPassword(app, account, password)) return;
  await app.credentials.set(account.id, account.role, account.email, password);
  endOtherSessions(app, account.id, by);
}

export async function isCurrentPassword(
  app: App,
  account: Account,
  password: string,
): Promise<boolean> {
  return (await app.credentials.check(account.role, account.email, password)) === account.id;
}

/** Revokes the account's sessions but the one making the change, when it is the account's own. */
export function endOtherSessions(app: App, accountId: string, by: TokenClaims): void {
  app.tokens.revokeSubject(accountId, by.sub === accountId ? by.jti : undefined);
}
