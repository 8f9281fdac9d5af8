import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { STORE_OPERATIONS_BY_ROLE } from '@tvh/common/stores/storeOperations';
import type { StoreChange, StoresChanged } from './noticeBatch.js';
import { scopeFor } from './scope.js';

const pulledBy = new Map(
  Object.entries(STORE_OPERATIONS_BY_ROLE).map(([role, rows]) => [
    role,
    new Set(rows.map((row) => row.store)),
  ]),
);

/** Whether a change of the store can show in the caller's pull of it. */
function reaches(app: App, claims: TokenClaims, store: string, change: StoreChange): boolean {
  if (change === null || claims.role === 'admin') return true;
  const sees = scopeFor(app, claims, store);
  return change.some(sees);
}

/**
 * The notice one computer is sent: the stores it pulls whose change its pull can show, or null
 * when there are none. A teacher's computer is not sent to pull a store it does not keep, nor
 * for records of classes it does not teach: its pull would bring nothing.
 */
export function noticeFor(
  app: App,
  claims: TokenClaims | null,
  notice: StoresChanged,
): { school: string; stores: string[] } | null {
  if (!claims) return null;
  const pulled = pulledBy.get(claims.role);
  const stores: string[] = [];
  for (const [store, change] of notice.changes)
    if (pulled?.has(store) && reaches(app, claims, store, change)) stores.push(store);
  return stores.length ? { school: notice.school, stores } : null;
}
