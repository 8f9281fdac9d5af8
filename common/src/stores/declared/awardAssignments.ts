import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const awardAssignments: StoreDeclaration = {
  name: 'award_assignments',
  label: 'Award winners',
  fields: `
    _deleted deletedAt id updatedAt school { id } award { id } session { id } term { id } awardee
    createdAt
  `,
  admin: { stem: 'AwardAssignment', fetchByRead: true, pick: { omit: ['createdAt'] } },
  read: {
    operation: 'GetAwardAssignments',
    field: 'awardAssignments',
    inputType: 'AwardAssignmentQueryInput!',
  },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      awardId: f.ref('awards'),
      sessionId: f.ref('sessions'),
      termId: f.ref('terms'),
      awardee: f.json(),
    },
  },
};
