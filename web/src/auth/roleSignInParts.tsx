// What the offline form and the lock screen need per role: the own-record store, the store
// setter and the role's icon.
import type { ReactNode } from 'react';
import type { RoleKey } from '@tvh/common/config/roles';
import { setNonTeachingStaff, setTeacher } from '../ui/store/personSlices';
import { setSchool } from '../ui/store/schoolSlice';
import type { SetUser } from './pages/RoleLoginPage';
import { ROLE_ACCOUNTS } from './roleAccounts';
import styles from './roleSignInParts.module.css';

const icon = (d: string) => (
  <svg viewBox="0 0 24 24" aria-hidden="true" className={styles.icon}>
    <path d={d} />
  </svg>
);

// A school building, a person at a board, a person with a badge.
const ICONS: Record<RoleKey, ReactNode> = {
  admin: icon('M12 3 2 8v2h20V8L12 3zM4 12v7H3v2h18v-2h-1v-7h-2v7h-3v-7h-2v7h-2v-7H9v7H6v-7H4z'),
  teacher: icon(
    'M3 4h18v11H13v2h3v2H8v-2h3v-2H3V4zm2 2v7h14V6H5zm3 2a2 2 0 1 1 0 4 2 2 0 0 1 0-4z',
  ),
  'non-teaching-staff': icon(
    'M12 2a4 4 0 1 1 0 8 4 4 0 0 1 0-8zm-7 18c0-3.9 3.1-7 7-7s7 3.1 7 7v2H5v-2zm6-4v2h2v-2h-2z',
  ),
};

const SETTERS: Record<RoleKey, SetUser> = {
  admin: setSchool,
  teacher: setTeacher,
  'non-teaching-staff': setNonTeachingStaff,
};

export function roleSignInParts(role: RoleKey) {
  return {
    type: role,
    store: ROLE_ACCOUNTS[role].ownStore,
    setUser: SETTERS[role],
    svg: ICONS[role],
  };
}
