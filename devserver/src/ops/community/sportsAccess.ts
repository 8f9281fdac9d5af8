import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { forbidden } from '../../graphql/errors.js';
import { requireRole } from '../platform/guard.js';
import { holdsPermission } from '../staff/staffPermission.js';

// Who may do what with the sports meets: setting a meet up is the administrator's; running it
// is also open to officials and to staff holding MANAGE_SPORTS, on their record or through a
// duty of the day.

export const OFFICIALS = 'sports_officials';

const MANAGE_SPORTS = ['MANAGE_SPORTS'];

export const STAFF_ROLES = ['admin', 'teacher', 'non-teaching-staff'] as const;

export function officialIds(app: App, school: string): string[] {
  const rec = app.records.get(OFFICIALS, `${school}-sports-officials`);
  return rec && !rec.deleted && Array.isArray(rec.data.staff) ? rec.data.staff.map(String) : [];
}

export function accessOf(ctx: RequestCtx, claims: TokenClaims) {
  const canSetup = claims.role === 'admin';
  const canOperate =
    canSetup ||
    officialIds(ctx.app, claims.school).includes(claims.sub) ||
    holdsPermission(ctx, claims, MANAGE_SPORTS);
  return { __typename: 'SportsAccess', canSetup, canOperate };
}

export const reader = (ctx: RequestCtx) => requireRole(ctx, ...STAFF_ROLES);

export function operator(ctx: RequestCtx): TokenClaims {
  const claims = reader(ctx);
  if (!accessOf(ctx, claims).canOperate)
    throw forbidden('Only the admin or a sports official can do this.');
  return claims;
}

export const setter = (ctx: RequestCtx) => requireRole(ctx, 'admin');
