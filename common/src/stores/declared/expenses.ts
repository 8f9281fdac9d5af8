import type { StoreDeclaration } from '../storeDeclaration';

export const expenses: StoreDeclaration = {
  name: 'expenses',
  label: 'Expenses',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt school { id } category amount date description payee term { id }
    session { id } recordedBy
  `,
  admin: { stem: 'Expense' },
};
