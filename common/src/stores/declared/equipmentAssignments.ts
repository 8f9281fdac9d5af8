import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const equipmentAssignments: StoreDeclaration = {
  name: 'equipment_assignments',
  label: 'Equipment loans',
  fields: `
    _deleted deletedAt id updatedAt equipmentId { id } assignedTo quantity dateAssigned notes
  `,
  admin: { stem: 'EquipmentAssignment' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      equipmentId: f.ref('equipment', { notNull: true }),
      assignedToModel: f.text({ notNull: true, alsoAs: ['assignedTo.model'] }),
      quantity: f.whole({ notNull: true }),
      dateAssigned: f.date(),
      notes: f.text(),
      assignedTo: f.json(),
    },
  },
};
