import type { Role, TokenClaims } from '../../auth/jwt.js';
import { forbidden, unauthenticated } from '../../graphql/errors.js';
import type { RequestCtx } from '../../appTypes.js';

export function requireAuth(ctx: RequestCtx): TokenClaims {
  if (!ctx.claims)
    throw unauthenticated(
      ctx.hadToken ? 'Your session has expired. Please sign in again.' : 'You must be signed in.',
    );
  return ctx.claims;
}

export function requireRole(ctx: RequestCtx, ...roles: Role[]): TokenClaims {
  const claims = requireAuth(ctx);
  if (!roles.includes(claims.role)) throw forbidden('Your role cannot do this.');
  return claims;
}

/** The id names a school other than the caller's. */
export function requireOwnSchool(claims: TokenClaims, school: unknown): void {
  if (school !== undefined && school !== null && school !== '' && school !== claims.school)
    throw forbidden("You can only reach your own school's records.");
}
