import type { ReactNode } from 'react';
import { Spinner } from '../channel/Spinner';
import type { PermissionNeed } from './staffPermissions';
import { useStaffPermissions, type StaffRole } from './useStaffPermissions';
import styles from './PermissionGuard.module.css';

export const NO_PERMISSION_TEXT =
  "You don't have permission to open this screen. Ask your school's admin.";

/** Shows the screen to a holder of one of its permissions; what is shown is all it decides. */
export function PermissionGuard({
  role,
  permission,
  children,
}: {
  role: StaffRole;
  permission: PermissionNeed;
  children: ReactNode;
}) {
  const { has, loading } = useStaffPermissions(role);
  if (has(permission)) return <>{children}</>;
  if (loading) {
    return (
      <div className={styles.state} role="status" aria-label="Loading">
        <Spinner />
      </div>
    );
  }
  return <p className={styles.state}>{NO_PERMISSION_TEXT}</p>;
}
