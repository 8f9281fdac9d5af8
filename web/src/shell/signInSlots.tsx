// Where the sign-in pieces mount in the shell.
import { DamagedDatabaseCover } from '../auth/components/DamagedDatabaseCover';
import { OfflineLoginForm } from '../auth/components/OfflineLoginForm';
import { RoleLockScreen } from '../auth/components/RoleLockScreen';
import { roleSignInParts } from '../auth/roleSignInParts';
import type { RoleKey } from '@tvh/common/config/roles';

/** The offline sign-in form of the stored role, on the start page. */
export function OfflineSignInSlot({ role }: { role: RoleKey }) {
  return <OfflineLoginForm {...roleSignInParts(role)} />;
}

/** The role's lock screen, over the role area while the database key is dropped. */
export function LockScreenSlot({ role }: { role: RoleKey }) {
  return <RoleLockScreen {...roleSignInParts(role)} />;
}

/** The damage notice, over the role area once a read or write finds the database file damaged. */
export function DamagedDatabaseSlot({ role }: { role: RoleKey }) {
  return <DamagedDatabaseCover role={role} />;
}
