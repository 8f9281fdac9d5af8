// Which database backups act on: the signed-in user's own, named from the stored sign-in record
// exactly as sign-in named it when it opened the database.
import { isRoleKey, roleDatabaseName, type RoleKey } from '@tvh/common/config/roles';
import { ENCRYPTED_STORES_BY_ROLE } from '../../db/roleDatabase';

export interface BackupTarget {
  role: RoleKey;
  /** The signed-in user, whose database this is: backups name them as its owner. */
  userId: string;
  dbName: string;
  encryptedStores: readonly string[];
}

export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export const NOT_SIGNED_IN = 'Not signed in.';

export function currentBackupTarget(storage: Pick<KeyValueStorage, 'getItem'>): BackupTarget {
  let auth: { type?: unknown; id?: unknown } | null = null;
  try {
    auth = JSON.parse(storage.getItem('auth') ?? 'null');
  } catch {
    auth = null;
  }
  const id = auth && typeof auth === 'object' ? auth.id : undefined;
  if ((typeof id !== 'string' && typeof id !== 'number') || id === '') {
    throw new Error(NOT_SIGNED_IN);
  }
  // Any other type counts as the administrator's, as sign-in treats it.
  const role: RoleKey = isRoleKey(auth!.type) ? auth!.type : 'admin';
  return {
    role,
    userId: String(id),
    dbName: roleDatabaseName(role, String(id)),
    encryptedStores: ENCRYPTED_STORES_BY_ROLE[role],
  };
}
