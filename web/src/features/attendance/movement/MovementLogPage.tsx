// One page key serves the administrator's school-wide log and a staff member's own log.
import { useLocation } from 'react-router-dom';
import { AdminMovementLog } from './AdminMovementLog';
import { StaffMovementLog } from './StaffMovementLog';

export function MovementLogPage() {
  const { pathname } = useLocation();
  return pathname.startsWith('/admin/') ? <AdminMovementLog /> : <StaffMovementLog />;
}
