import type { StoreDeclaration } from '../storeDeclaration';

export const vehicleAssignments: StoreDeclaration = {
  name: 'vehicle_assignments',
  label: 'Vehicle assignments',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } vehicle { id } staff { id } role
    startDate endDate status notes
  `,
  admin: { stem: 'VehicleAssignment' },
};
