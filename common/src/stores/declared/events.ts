import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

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
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      title: f.text({ notNull: true }),
      description: f.text({ notNull: true }),
      type: f.text({ notNull: true }),
      category: f.text({ notNull: true }),
      startDate: f.date({ notNull: true }),
      endDate: f.date(),
      startTime: f.text(),
      endTime: f.text(),
      isAllDay: f.boolean({ default: false }),
      isRecurring: f.boolean({ default: false }),
      recurrenceRule: f.text(),
      location: f.text(),
      color: f.text({ default: '#007bff' }),
      image: f.text(),
      termId: f.ref('terms'),
      facilityId: f.ref('facilities'),
      audience: f.json(),
      attendees: f.json(),
      createdBy: f.json(),
      updatedBy: f.json(),
      ref: f.json(),
      metadata: f.json(),
      clubId: f.ref('clubs'),
      importance: f.text(),
    },
  },
};
