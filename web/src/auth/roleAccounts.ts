// How each role signs in: the login answer's fields, the store that holds the user's own
// record and where the display name comes from.
import { isRoleKey, type RoleKey } from '@tvh/common/config/roles';

export interface RoleAccount {
  readonly role: RoleKey;
  /** The login mutation's result field. */
  readonly loginField: string;
  /** The field of the login answer that holds the user. */
  readonly userField: string;
  readonly ownStore: string;
  /** The user's field shown as their name. */
  readonly nameField: string;
}

export const ROLE_ACCOUNTS: Readonly<Record<RoleKey, RoleAccount>> = {
  admin: {
    role: 'admin',
    loginField: 'login',
    userField: 'admin',
    ownStore: 'schools',
    nameField: 'name',
  },
  teacher: {
    role: 'teacher',
    loginField: 'teacherLogin',
    userField: 'teacher',
    ownStore: 'teachers',
    nameField: 'firstName',
  },
  'non-teaching-staff': {
    role: 'non-teaching-staff',
    loginField: 'staffLogin',
    userField: 'staff',
    ownStore: 'non_teaching_staff',
    nameField: 'firstName',
  },
};

export function roleAccount(role: unknown): RoleAccount | null {
  return isRoleKey(role) ? ROLE_ACCOUNTS[role] : null;
}
