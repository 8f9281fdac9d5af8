import type { StoreDeclaration } from '../storeDeclaration';

export const tripSessions: StoreDeclaration = {
  name: 'trip_sessions',
  label: 'Trips',
  fields: `
    _deleted deletedAt id createdAt updatedAt school { id } vehicle { id } driver { id } route
    purpose startTime endTime startOdometer endOdometer fuelUsed passengerCount status
    issuesReported notes
  `,
  admin: { stem: 'TripSession' },
};
