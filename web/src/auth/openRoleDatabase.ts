import type { Db } from '../db';
import { roleDatabaseName, type RoleKey } from '../config/roles';
import { ROLE_ACCOUNTS } from './roleAccounts';

/** Opens the user's own database of the role, with the role's encrypted stores. */
export async function openRoleDatabase(db: Db, role: RoleKey, userId: string): Promise<void> {
  if (!userId) throw new Error('ID required');
  await db.init({
    dbName: roleDatabaseName(role, userId),
    encryptedStores: ROLE_ACCOUNTS[role].encryptedStores,
  });
}
