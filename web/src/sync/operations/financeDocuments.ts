import { parseWhenUsed } from './parseWhenUsed';
import type {
  CreatePaymentAnswer,
  CreatePaymentVariables,
  ResetStudentTermFeesAnswer,
  ResetStudentTermFeesVariables,
  SaveFeeStructureAnswer,
  SaveFeeStructureVariables,
  SetStudentTermFeesAnswer,
  SetStudentTermFeesVariables,
  TermStudentFeesAnswer,
  TermStudentFeesVariables,
} from '@/sync/answers.generated';

// The school's money desk on the server (online only): each term's fee structure and the
// students' term bills, other invoices, payments, expenses, the summary, and scholarships.
// The payment corrections (reverse, reconcile) are the ledger documents'.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const FEE_STRUCTURE_FIELDS = `
  fragment FeeStructureFields on TermFeeStructure {
    id termId dueDate appliedAt copiedFromTermId updatedAt
    defaults { name amount }
    classOverrides { classId items { name amount } }
  }
`;

export const STUDENT_FEE_INVOICE_FIELDS = `
  fragment StudentFeeInvoiceFields on StudentFeeInvoice {
    id termId termName sessionLabel kind totalAmount amountPaid balance status dueDate adjusted
    note isCurrentTerm
    items { description amount }
  }
`;

export const SAVE_FEE_STRUCTURE = parseWhenUsed<SaveFeeStructureAnswer, SaveFeeStructureVariables>(`
  mutation SaveFeeStructure($input: SaveFeeStructureInput!) {
    saveFeeStructure(input: $input) {
      structure { ...FeeStructureFields }
      applied { created updated adjusted unchanged }
    }
  }
  ${FEE_STRUCTURE_FIELDS}
`);

export const TERM_STUDENT_FEES = parseWhenUsed<TermStudentFeesAnswer, TermStudentFeesVariables>(`
  query TermStudentFees($term: ID!) {
    termStudentFees(term: $term) {
      studentId studentName studentNumber classId className classNum section invoiceId
      totalAmount amountPaid balance status adjusted note previousBalance
      items { description amount }
    }
  }
`);

export const SET_STUDENT_TERM_FEES = parseWhenUsed<
  SetStudentTermFeesAnswer,
  SetStudentTermFeesVariables
>(`
  mutation SetStudentTermFees($input: SetStudentTermFeesInput!) {
    setStudentTermFees(input: $input) { ...StudentFeeInvoiceFields }
  }
  ${STUDENT_FEE_INVOICE_FIELDS}
`);

export const RESET_STUDENT_TERM_FEES = parseWhenUsed<
  ResetStudentTermFeesAnswer,
  ResetStudentTermFeesVariables
>(`
  mutation ResetStudentTermFees($invoice: ID!) {
    resetStudentTermFees(invoice: $invoice) { ...StudentFeeInvoiceFields }
  }
  ${STUDENT_FEE_INVOICE_FIELDS}
`);

export const CREATE_PAYMENT = parseWhenUsed<CreatePaymentAnswer, CreatePaymentVariables>(`
  mutation CreatePayment($input: CreatePaymentInput!) {
    createPayment(input: $input) { id amount status receiptNumber }
  }
`);
