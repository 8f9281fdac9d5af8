import type { StoreDeclaration } from '../storeDeclaration';

export const events: StoreDeclaration = {
  name: 'events',
  label: 'Events',
  fields: `
    facility { id name }
    school { id }
    _deleted
    deletedAt
    attendees { id model }
    id
    title
    category
    description
    location
    type
    audience
    color
    importance
    image
    startDate
    endDate
    startTime
    endTime
    isRecurring
    isAllDay
    recurrenceRule
    term { id name }
    club { id }
    ref
    createdBy
    updatedBy
    createdAt
    updatedAt
  `,
  admin: { stem: 'Event', pick: { omit: ['facility.name', 'term.name'] } },
  teacher: {
    stem: 'TeacherEvent',
    fetchByRead: true,
    pick: { omit: ['facility.name', 'term.name'] },
  },
  read: {
    operation: 'GetEvents',
    field: 'events',
    inputType: 'EventQueryInput!',
    pick: { omit: ['club'] },
  },
};
