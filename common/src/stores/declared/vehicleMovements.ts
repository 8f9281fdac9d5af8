import type { StoreDeclaration } from '../storeDeclaration';

export const vehicleMovements: StoreDeclaration = {
  name: 'vehicle_movements',
  label: 'Vehicle movements',
  fields: `
    _deleted deletedAt id createdAt updatedAt vehicle { id } event timestamp
    location { latitude longitude description }
  `,
  admin: { stem: 'VehicleMovement' },
};
