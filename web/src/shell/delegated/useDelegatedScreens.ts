import { holdsAny, useStaffPermissions, type StaffRole } from '../../ui/permissions';
import { DELEGATED_SCREENS, type DelegatedScreen } from './delegatedScreens';

/** The delegated screens this person's permissions open. */
export function useDelegatedScreens(role: StaffRole): {
  screens: DelegatedScreen[];
  loading: boolean;
} {
  const { permissions, loading } = useStaffPermissions(role);
  return {
    screens: DELEGATED_SCREENS.filter((s) => holdsAny(permissions, s.permission)),
    loading,
  };
}
