// The finance domain as the server composes it, and what the rest of the server reads of it.
// Its operation files import one another directly, never through this file, so that no import
// runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { feePaymentFields } from './feePayments.js';
import { feeStructureFields } from './feeStructures.js';
import { feeTypeFields } from './feeTypes.js';
import {
  expenseWriteRule,
  financeFields,
  invoiceWriteRule,
  paymentStoreWrite,
  recordOnlinePayment,
} from './finance.js';
import { paymentCorrectionFields } from './paymentCorrections.js';
import { scholarshipFields, scholarshipWriteRule } from './scholarships.js';
import { financeTypeDefs } from './typeDefs.js';

export { giveStoredPaymentsTheirTerms } from './storedPaymentTerms.js';

export const financeModule = domainModule('finance', {
  fields: [
    feePaymentFields,
    feeStructureFields,
    feeTypeFields,
    financeFields,
    paymentCorrectionFields,
    scholarshipFields,
  ],
  storeWrites: {
    payments: paymentStoreWrite,
    invoices: invoiceWriteRule,
    expenses: expenseWriteRule,
    scholarships: scholarshipWriteRule,
  },
  controlRoutes: [
    { 'POST /online-payment': (app, body) => ({ payment: recordOnlinePayment(app, body) }) },
  ],
  typeDefs: financeTypeDefs,
});
