import { ROLE_STORE } from '../accounts.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { RequestCtx } from '../appTypes.js';
import { forbidden } from '../graphql/errors.js';
import { requireAuth } from './guard.js';

// The administrator may do everything; a teacher or staff member only what the permissions on
// their staff record allow.

export function holdsPermission(ctx: RequestCtx, claims: TokenClaims, wanted: readonly string[]) {
  if (claims.role === 'admin') return true;
  const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
  if (!rec || rec.deleted) return false;
  const list = rec.data.effectivePermissions ?? rec.data.permissions;
  const held = Array.isArray(list) ? list.map((p) => String(p).toUpperCase()) : [];
  return wanted.some((p) => held.includes(p));
}

export function requirePermission(ctx: RequestCtx, wanted: readonly string[]): TokenClaims {
  const claims = requireAuth(ctx);
  if (!holdsPermission(ctx, claims, wanted))
    throw forbidden('You do not have permission to do this.');
  return claims;
}
