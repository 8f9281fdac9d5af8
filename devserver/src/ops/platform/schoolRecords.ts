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

/** The id a reference names, stored as the id itself or as an object carrying it. */
export const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  if (v && typeof v === 'object' && typeof (v as { id?: unknown }).id === 'string')
    return (v as { id: string }).id;
  return null;
};

/** A live record of the school, or a not-found error (an id not sent included). */
export function ownRecord(
  ctx: RequestCtx,
  school: string,
  store: string,
  id: unknown,
  what: string,
) {
  const rec = typeof id === 'string' && id ? ctx.app.records.get(store, id) : null;
  if (!rec || rec.deleted || rec.school !== school) throw notFound(`${what} not found.`);
  return rec;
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
