// Opening a signed-in user's own database: the role decides its name and which stores are
// encrypted. Sign-in, unlock and the role areas after a reload all open it this way.
import { roleDatabaseName, type RoleKey } from '@tvh/common/config/roles';
import type { SqlHandle } from './connection';
import { ADMIN_ENCRYPTED_STORES, STAFF_ENCRYPTED_STORES, TEACHER_ENCRYPTED_STORES } from './stores';

export const ENCRYPTED_STORES_BY_ROLE: Readonly<Record<RoleKey, readonly string[]>> = {
  admin: ADMIN_ENCRYPTED_STORES,
  teacher: TEACHER_ENCRYPTED_STORES,
  'non-teaching-staff': STAFF_ENCRYPTED_STORES,
};

type OpenOptions = { dbName: string; encryptedStores: readonly string[] };

interface Opener {
  init(options: OpenOptions): Promise<SqlHandle>;
  ensureOpen(options: OpenOptions): Promise<SqlHandle>;
}

function optionsOf(role: RoleKey, userId: string): OpenOptions {
  return {
    dbName: roleDatabaseName(role, userId),
    encryptedStores: ENCRYPTED_STORES_BY_ROLE[role],
  };
}

export function openRoleDatabase(db: Opener, role: RoleKey, userId: string): Promise<SqlHandle> {
  if (!userId) return Promise.reject(new Error('ID required'));
  return db.init(optionsOf(role, userId));
}

/** The role database, opened only when the page does not hold it open already. */
export function ensureRoleDatabase(db: Opener, role: RoleKey, userId: string): Promise<SqlHandle> {
  if (!userId) return Promise.reject(new Error('ID required'));
  return db.ensureOpen(optionsOf(role, userId));
}
