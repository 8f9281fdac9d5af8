// Where the sign-in pieces mount in the shell. The offline sign-in form and the lock screen are
// built with sign-in; until then these slots render nothing of their own.
import type { RoleKey } from '../config/roles';

/** The offline sign-in form of the stored role, on the start page. */
export function OfflineSignInSlot({ role }: { role: RoleKey }) {
  return <div data-slot="offline-sign-in" data-role={role} />;
}

/** The role's lock screen, over the role area while the database key is dropped. */
export function LockScreenSlot({ role }: { role: RoleKey }) {
  return <div data-slot="lock-screen" data-role={role} hidden />;
}
