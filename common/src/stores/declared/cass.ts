import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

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
  shape: {
    fields: {
      termId: f.ref('terms'),
      name: f.text(),
      percentage: f.number({ notNull: true }),
      dueDate: f.date(),
      schoolId: f.ref('schools'),
    },
    unique: [{ fields: ['termId', 'name'], normalise: AS_NAMES }],
  },
};
