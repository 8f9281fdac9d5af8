import type { StoreDeclaration } from '../storeDeclaration';

export const equipmentAssignments: StoreDeclaration = {
  name: 'equipment_assignments',
  label: 'Equipment loans',
  fields: `
    _deleted deletedAt id updatedAt equipmentId { id } assignedTo quantity dateAssigned notes
  `,
  admin: { stem: 'EquipmentAssignment' },
};
