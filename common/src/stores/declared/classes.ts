import type { StoreDeclaration } from '../storeDeclaration';

export const classes: StoreDeclaration = {
  name: 'classes',
  label: 'Classes',
  sealedFor: ['admin'],
  fields: `
    _deleted
    deletedAt
    id
    updatedAt
    school { id }
    name
    category
    status
    classNum
    year
    sections { id section }
    createdAt
  `,
  admin: { stem: 'Class', fetchByRead: true, pick: { omit: ['sections', 'createdAt'] } },
  teacher: {
    stem: 'TeacherClass',
    pullOnly: true,
    fetchByRead: true,
    pick: { omit: ['sections', 'createdAt'] },
  },
  read: {
    operation: 'GetClasses',
    field: 'classes',
    inputType: 'ClassQueryInput!',
    pick: { omit: ['status'] },
  },
};
