import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = { omit: ['sections', 'createdAt'] };

export const classes: StoreDeclaration = {
  name: 'classes',
  label: 'Classes',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt school { id } name category status classNum year
    sections { id section } createdAt
  `,
  admin: { stem: 'Class', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherClass', pullOnly: true, fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetClasses',
    field: 'classes',
    inputType: 'ClassQueryInput!',
    pick: { omit: ['status'] },
  },
  shape: {
    localChecks: { required: ['id'] },
    fields: {
      schoolId: f.ref('schools'),
      name: f.text({ notNull: true }),
      category: f.text(),
      classNum: f.whole(),
      year: f.whole(),
      sections: f.json({ column: 'section_ids' }),
      status: f.text({ default: 'ACTIVE' }),
    },
  },
};
