// The key salt of the last database signed in on this computer (local storage `keySalt`), so the
// next sign-in of that role can stretch its password while the login request is out. A salt is
// no secret (the database keeps it in the clear); a wrong or stale one only costs the head start.
import type { KeyValueStorage } from './authRecord';
import { fromByteList } from '../db/crypto/bytes';
import { SALT_LENGTH } from '../db/crypto/kek';

export const SALT_MEMORY_KEY = 'keySalt';

/**
 * Keeps `saltText` (the database's `_meta` salt, a JSON byte list) for the role; forgets what was
 * kept when it does not read as one.
 */
export function rememberSalt(local: KeyValueStorage, role: string, saltText: string | null): void {
  let salt: Uint8Array;
  try {
    salt = fromByteList(saltText, SALT_LENGTH);
  } catch {
    local.removeItem(SALT_MEMORY_KEY);
    return;
  }
  local.setItem(SALT_MEMORY_KEY, JSON.stringify({ role, salt: [...salt] }));
}

/** The salt kept for the role, or null when none is kept or what is kept does not read. */
export function rememberedSalt(local: KeyValueStorage, role: string): Uint8Array | null {
  try {
    const kept = JSON.parse(local.getItem(SALT_MEMORY_KEY) ?? 'null') as {
      role?: unknown;
      salt?: unknown;
    } | null;
    if (!kept || kept.role !== role) return null;
    return fromByteList(kept.salt, SALT_LENGTH);
  } catch {
    return null;
  }
}
