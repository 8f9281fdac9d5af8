import type { FieldPick, StoreDeclaration } from '../storeDeclaration';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = { omit: ['createdAt'] };

export const subjects: StoreDeclaration = {
  name: 'subjects',
  label: 'Subjects',
  fields: `
    _deleted deletedAt id updatedAt name type school { id } subjectAssignments { id } category
    createdAt
  `,
  admin: { stem: 'Subject', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherSubject', pullOnly: true, fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetSubjects',
    field: 'subjects',
    inputType: 'SubjectQueryInput!',
    pick: { omit: ['subjectAssignments'] },
  },
};
