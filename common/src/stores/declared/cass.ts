import type { StoreDeclaration } from '../storeDeclaration';

export const cass: StoreDeclaration = {
  name: 'cass',
  label: 'Continuous assessment',
  fields: `
    _deleted
    deletedAt
    id
    updatedAt
    name
    percentage
    dueDate
    term { id name }
    school { id }
    createdAt
  `,
  admin: { stem: 'Cass', fetchByRead: true, pick: { omit: ['term.name', 'school', 'createdAt'] } },
  teacher: {
    stem: 'TeacherCass',
    pullOnly: true,
    fetchByRead: true,
    pick: { omit: ['term.name', 'school', 'createdAt'] },
  },
  read: {
    operation: 'GetCasses',
    field: 'casses',
    inputType: 'CassQueryInput',
    pick: { omit: ['dueDate'] },
  },
};
