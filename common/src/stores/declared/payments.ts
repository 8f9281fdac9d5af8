import type { StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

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
  shape: {
    localChecks: { required: ['id', 'studentId', 'amount'], finite: ['amount'] },
    fields: {
      schoolId: f.ref('schools'),
      studentId: f.ref('students', { notNull: true }),
      sessionId: f.ref('sessions'),
      termId: f.ref('terms'),
      amount: f.number({ notNull: true }),
      balance: f.number({ default: 0 }),
      paymentType: f.text({ default: 'TUITION' }),
      paymentMethod: f.text({ default: 'ONLINE' }),
      receiptNumber: f.text(),
      status: f.text({ default: 'SUCCESSFUL' }),
      description: f.text(),
      date: f.date(),
      feeBreakdown: f.json({ sealed: true }),
      recordedBy: f.json(),
      invoiceId: f.ref('invoices'),
      paystackReference: f.text(),
      paystackSubaccountCode: f.text(),
      reversedAt: f.dateTime(),
      reversalReason: f.text(),
      reconciledAt: f.dateTime(),
      reconciliationRef: f.text(),
    },
    unique: [{ fields: ['receiptNumber'], normalise: AS_NAMES }],
  },
};
