// One page key serves two screens: the administrator's local equipment list, and the laboratory
// staff screen that the delegated table opens with a `role`. Staff must never be shown the
// administrator's local copy, so a `role` never reaches the list.
import type { StaffRole } from '@/ui/permissions';
import { EquipmentManager } from './EquipmentManager';
import { LaboratoryScreen } from './LaboratoryScreen';

export function EquipmentListPage({ role }: { role?: StaffRole }) {
  if (role) return <LaboratoryScreen role={role} />;
  return <EquipmentManager />;
}
