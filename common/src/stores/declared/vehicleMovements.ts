import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const vehicleMovements: StoreDeclaration = {
  name: 'vehicle_movements',
  label: 'Vehicle movements',
  fields: `
    _deleted deletedAt id createdAt updatedAt vehicle { id } event timestamp
    location { latitude longitude description }
  `,
  admin: { stem: 'VehicleMovement' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      vehicleId: f.ref('transportation', { notNull: true }),
      event: f.text({ notNull: true }),
      timestamp: f.dateTime({ column: 'timestamp_val', notNull: true }),
      driverId: f.text(),
      source: f.text({ default: 'mobile_app' }),
      location: f.json(),
    },
  },
};
