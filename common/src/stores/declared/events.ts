import type { FieldPick, StoreDeclaration } from '../storeDeclaration';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = { omit: ['facility.name', 'term.name'] };

export const events: StoreDeclaration = {
  name: 'events',
  label: 'Events',
  fields: `
    facility { id name } school { id } _deleted deletedAt attendees { id model } id title category
    description location type audience color importance image startDate endDate startTime endTime
    isRecurring isAllDay recurrenceRule term { id name } club { id } ref createdBy updatedBy
    createdAt updatedAt
  `,
  admin: { stem: 'Event', pick: PULLED },
  teacher: { stem: 'TeacherEvent', fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetEvents',
    field: 'events',
    inputType: 'EventQueryInput!',
    pick: { omit: ['club'] },
  },
};
