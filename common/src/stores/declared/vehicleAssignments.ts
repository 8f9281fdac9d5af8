import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const vehicleAssignments: StoreDeclaration = {
  name: 'vehicle_assignments',
  label: 'Vehicle assignments',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } vehicle { id } staff { id } role
    startDate endDate status notes
  `,
  admin: { stem: 'VehicleAssignment' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      vehicleId: f.ref('transportation', { notNull: true }),
      staffId: f.ref('staff', { notNull: true }),
      role: f.text({ notNull: true, default: 'DRIVER' }),
      startDate: f.date(),
      endDate: f.date(),
      status: f.text({ notNull: true, default: 'ACTIVE' }),
      notes: f.text(),
    },
  },
};
