import type { StoreDeclaration } from '../storeDeclaration';

export const payments: StoreDeclaration = {
  name: 'payments',
  label: 'Payments',
  sealedFor: ['admin'],
  fields: `
    paystackSubaccountCode _deleted deletedAt id updatedAt school { id } student { id }
    invoice { id } term { id } session { id } amount paymentType date paymentMethod receiptNumber
    status description paystackReference recordedBy reversedAt reversalReason reconciledAt
    reconciliationRef
  `,
  admin: { stem: 'Payment' },
};
