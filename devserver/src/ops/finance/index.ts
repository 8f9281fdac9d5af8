// What the schema and the rest of the server read of these operations. The modules here import
// one another directly, never through this file, so that no import runs in a circle.
export { feePaymentFields } from './feePayments.js';
export { feeStructureFields } from './feeStructures.js';
export { feeTypeFields } from './feeTypes.js';
export { financeFields, recordOnlinePayment } from './finance.js';
export { paymentCorrectionFields } from './paymentCorrections.js';
export { scholarshipOperationFields } from './scholarships.js';
export { PAYMENTS } from './billing.js';
export { withPaymentPeriod } from './paymentTerm.js';
export { giveStoredPaymentsTheirTerms } from './storedPaymentTerms.js';
