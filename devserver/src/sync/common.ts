import type { TokenClaims } from '../auth/jwt.js';
import { forbidden } from '../graphql/errors.js';

export function inputOf(args: Record<string, unknown>): Record<string, unknown> {
  const input = args.input;
  return input && typeof input === 'object' && !Array.isArray(input)
    ? (input as Record<string, unknown>)
    : {};
}

/**
 * The `auth` a client sends must be the token's own: the administrator's id is the school's,
 * a teacher's their own.
 */
export function checkAuth(claims: TokenClaims, auth: unknown): void {
  if (!auth || typeof auth !== 'object') return;
  const { id, type } = auth as { id?: unknown; type?: unknown };
  if (id !== undefined && id !== null && id !== claims.sub)
    throw forbidden('The sync request names another user.');
  if (type !== undefined && type !== null && type !== claims.role)
    throw forbidden('The sync request names another role.');
}

/** `__typename` of a store's records: "class_sections" → "ClassSection". */
export function typeNameOf(store: string): string {
  const singular =
    store === 'school' ? 'school' : store.replace(/ies$/, 'y').replace(/([^s])s$/, '$1');
  return singular
    .split('_')
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join('');
}
