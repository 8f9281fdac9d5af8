import type { StoreDeclaration } from '../storeDeclaration';

export const transportation: StoreDeclaration = {
  name: 'transportation',
  label: 'Vehicles',
  fields: `
    name description type _deleted deletedAt id updatedAt school { id } registrationNumber
    seatingCapacity driver { id } route status lastInspectionDate odometerReading
  `,
  admin: { stem: 'Transportation' },
};
