import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const transportation: StoreDeclaration = {
  name: 'transportation',
  label: 'Vehicles',
  fields: `
    name description type _deleted deletedAt id updatedAt school { id } registrationNumber
    seatingCapacity driver { id } route status lastInspectionDate odometerReading
  `,
  admin: { stem: 'Transportation' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      registrationNumber: f.text({ notNull: true }),
      seatingCapacity: f.whole({ notNull: true }),
      driverId: f.text(),
      route: f.text(),
      status: f.text({ default: 'AVAILABLE' }),
      lastInspectionDate: f.date(),
      odometerReading: f.number(),
      name: f.text(),
      description: f.text(),
      type: f.text({ default: 'Transportation' }),
    },
  },
};
