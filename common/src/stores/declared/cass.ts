import type { FieldPick, StoreDeclaration } from '../storeDeclaration';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = { omit: ['term.name', 'school', 'createdAt'] };

export const cass: StoreDeclaration = {
  name: 'cass',
  label: 'Continuous assessment',
  fields: `
    _deleted deletedAt id updatedAt name percentage dueDate term { id name } school { id } createdAt
  `,
  admin: { stem: 'Cass', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherCass', pullOnly: true, fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetCasses',
    field: 'casses',
    inputType: 'CassQueryInput',
    pick: { omit: ['dueDate'] },
  },
};
