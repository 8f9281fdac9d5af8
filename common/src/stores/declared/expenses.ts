import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const expenses: StoreDeclaration = {
  name: 'expenses',
  label: 'Expenses',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt school { id } category amount date description payee term { id }
    session { id } recordedBy
  `,
  admin: { stem: 'Expense' },
  shape: {
    localChecks: { required: ['id', 'amount'], finite: ['amount'] },
    fields: {
      schoolId: f.ref('schools'),
      category: f.text({ default: 'OTHER' }),
      amount: f.number({ notNull: true }),
      date: f.date(),
      description: f.text(),
      payee: f.text(),
      sessionId: f.ref('sessions'),
      termId: f.ref('terms'),
      recordedBy: f.json(),
    },
  },
};
