import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { StoredRecord } from '../../records.js';
import { requireOwnSchool, requireRole } from './guard.js';

export type Input = Record<string, unknown>;

/** The administrator's claims, refusing a `school` in the input that names another school. */
export function adminOf(ctx: RequestCtx, input: Input = {}): TokenClaims {
  const claims = requireRole(ctx, 'admin');
  requireOwnSchool(claims, input.school);
  return claims;
}

/** A live record of the caller's school, or NOT_FOUND naming what was looked for. */
export function liveRecord(
  ctx: RequestCtx,
  claims: TokenClaims,
  store: string,
  id: unknown,
  what: string,
): StoredRecord {
  if (typeof id !== 'string' || id === '') throw badInput(`Send the ${what} id.`);
  const rec = ctx.app.records.get(store, id);
  if (!rec || rec.deleted || rec.school !== claims.school) throw notFound(`${what} not found.`);
  return rec;
}

/** The answer of a removal. */
export const removed = (id: string, message: string) => ({ success: true, message, id });
