import type { StoreDeclaration } from '../storeDeclaration';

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
};
