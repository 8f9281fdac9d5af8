import { ROLE_STORE } from '../../accounts.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { RequestCtx } from '../../appTypes.js';
import { forbidden } from '../../graphql/errors.js';
import { requireAuth } from '../platform/guard.js';
import { dutyPermissionsToday } from './staffDuties.js';

// The administrator may do everything; a teacher or staff member what the permissions on their
// staff record allow, plus what a duty running today grants them, as the screens' guard reads it
// (`myStaffPermissions`): a screen the guard opens is never refused here.

export function holdsPermission(ctx: RequestCtx, claims: TokenClaims, wanted: readonly string[]) {
  if (claims.role === 'admin') return true;
  const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
  if (!rec || rec.deleted) return false;
  const list = rec.data.effectivePermissions ?? rec.data.permissions;
  const held = Array.isArray(list) ? list.map((p) => String(p).toUpperCase()) : [];
  if (wanted.some((p) => held.includes(p))) return true;
  const today = dutyPermissionsToday(ctx.app, claims);
  return wanted.some((p) => today.includes(p));
}

export function requirePermission(ctx: RequestCtx, wanted: readonly string[]): TokenClaims {
  const claims = requireAuth(ctx);
  if (!holdsPermission(ctx, claims, wanted))
    throw forbidden('You do not have permission to do this.');
  return claims;
}
