// One page key serves two screens: the administrator's local equipment list, and the laboratory
// staff screen that the delegated table opens with a `role`. Staff must never be shown the
// administrator's local copy, so a `role` never reaches the list.
import { PagePlaceholder } from '../../../shell/pages/PagePlaceholder';
import type { StaffRole } from '../../../ui/permissions';
import { EquipmentManager } from './EquipmentManager';

export function EquipmentListPage({ role }: { role?: StaffRole }) {
  if (role) return <PagePlaceholder pageKey="laboratory" />;
  return <EquipmentManager />;
}
