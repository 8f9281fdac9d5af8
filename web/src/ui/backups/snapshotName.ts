// How a rotating snapshot is listed: by whose records it holds, not by its file name, which
// carries the account's record id (the name on disk stays as it is: restores and copies use it).
import { ROLE_KEYS, ROLES, type RoleKey } from '@tvh/common/config/roles';

const OWNERS: Readonly<Record<RoleKey, string>> = {
  admin: "The school office's records",
  teacher: "A teacher's records",
  'non-teaching-staff': "A staff member's records",
};

/** "A teacher's records" for "tarven-teacher-<id>-<time>.tarvenbackup"; else "Records". */
export function snapshotName(filename: string): string {
  const owner = [...ROLE_KEYS]
    // The longest prefix first: one role's prefix may begin another's.
    .sort((a, b) => ROLES[b].databasePrefix.length - ROLES[a].databasePrefix.length)
    .find((role) => filename.startsWith(`${ROLES[role].databasePrefix}-`));
  return owner ? OWNERS[owner] : 'Records';
}
