import type { StoreDeclaration } from '../storeDeclaration';

export const invoices: StoreDeclaration = {
  name: 'invoices',
  label: 'Bills',
  sealedFor: ['admin'],
  fields: `
    _deleted deletedAt id updatedAt school { id } student { id } term { id } session { id }
    items { description amount } totalAmount dueDate createdBy createdAt
  `,
  admin: { stem: 'Invoice' },
};
