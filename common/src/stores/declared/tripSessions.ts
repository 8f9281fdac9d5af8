import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const tripSessions: StoreDeclaration = {
  name: 'trip_sessions',
  label: 'Trips',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } vehicle { id } driver { id } route
    purpose startTime endTime startOdometer endOdometer fuelUsed passengerCount status
    issuesReported notes
  `,
  admin: { stem: 'TripSession' },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      vehicleId: f.ref('transportation', { notNull: true }),
      driverId: f.text(),
      route: f.text(),
      purpose: f.text(),
      startTime: f.text({ notNull: true }),
      endTime: f.text(),
      startOdometer: f.number(),
      endOdometer: f.number(),
      fuelUsed: f.number(),
      passengerCount: f.number(),
      status: f.text({ notNull: true, default: 'IN_PROGRESS' }),
      issuesReported: f.text(),
      notes: f.text(),
    },
  },
};
