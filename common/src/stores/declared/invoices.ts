import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const invoices: StoreDeclaration = {
  name: 'invoices',
  label: 'Bills',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt school { id } student { id } term { id } session { id }
    items { description amount } totalAmount dueDate createdBy createdAt
  `,
  admin: { stem: 'Invoice' },
  shape: {
    localChecks: { required: ['id', 'studentId', 'totalAmount'], finite: ['totalAmount'] },
    fields: {
      schoolId: f.ref('schools'),
      studentId: f.ref('students', { notNull: true }),
      sessionId: f.ref('sessions'),
      termId: f.ref('terms'),
      items: f.json(),
      totalAmount: f.number({ notNull: true }),
      dueDate: f.date(),
      createdBy: f.json(),
    },
  },
};
