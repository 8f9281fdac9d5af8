import type { StoreDeclaration } from '../storeDeclaration';

export const subjects: StoreDeclaration = {
  name: 'subjects',
  label: 'Subjects',
  fields: `
    _deleted
    deletedAt
    id
    updatedAt
    name
    type
    school { id }
    subjectAssignments { id }
    category
    createdAt
  `,
  admin: { stem: 'Subject', fetchByRead: true, pick: { omit: ['createdAt'] } },
  teacher: {
    stem: 'TeacherSubject',
    pullOnly: true,
    fetchByRead: true,
    pick: { omit: ['createdAt'] },
  },
  read: {
    operation: 'GetSubjects',
    field: 'subjects',
    inputType: 'SubjectQueryInput!',
    pick: { omit: ['subjectAssignments'] },
  },
};
