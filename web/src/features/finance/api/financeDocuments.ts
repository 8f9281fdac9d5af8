import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { FEE_STRUCTURE_FIELDS } from '@/sync/operations/financeDocuments';
import type {
  AwardScholarshipAnswer,
  AwardScholarshipVariables,
  CreateExpenseAnswer,
  CreateExpenseVariables,
  CreateInvoiceAnswer,
  CreateInvoiceVariables,
  DeleteExpenseAnswer,
  DeleteExpenseVariables,
  DeleteInvoiceAnswer,
  DeleteInvoiceVariables,
  FeeClassesAnswer,
  FeeClassesVariables,
  FeeStructureAnswer,
  FeeStructureVariables,
  FeeTermsAnswer,
  FeeTermsVariables,
  GetFinanceSummaryAnswer,
  GetFinanceSummaryVariables,
  GetInvoiceBalanceAnswer,
  GetInvoiceBalanceVariables,
  RevokeScholarshipAnswer,
  RevokeScholarshipVariables,
  UpdateScholarshipAnswer,
  UpdateScholarshipVariables,
} from '@/sync/answers.generated';

// The school's money desk on the server (online only): each term's fee structure and the
// students' term bills, other invoices, payments, expenses, the summary, and scholarships.
// The payment corrections (reverse, reconcile) are the ledger documents'.

export const FEE_TERMS = parseWhenUsed<FeeTermsAnswer, FeeTermsVariables>(`
  query FeeTerms($schoolId: ID!) {
    schoolCalendar(schoolId: $schoolId) { schoolId terms { id name sessionLabel isCurrent } }
  }
`);

export const FEE_CLASSES = parseWhenUsed<FeeClassesAnswer, FeeClassesVariables>(`
  query FeeClasses($input: ClassQueryInput!) {
    classes(input: $input) { items { id name classNum status } }
  }
`);

export const FEE_STRUCTURE = parseWhenUsed<FeeStructureAnswer, FeeStructureVariables>(`
  query FeeStructure($term: ID!) {
    feeStructure(term: $term) { ...FeeStructureFields }
  }
  ${FEE_STRUCTURE_FIELDS}
`);

export const CREATE_INVOICE = parseWhenUsed<CreateInvoiceAnswer, CreateInvoiceVariables>(`
  mutation CreateInvoice($input: CreateInvoiceInput!) {
    createInvoice(input: $input) { id totalAmount dueDate }
  }
`);

export const DELETE_INVOICE = parseWhenUsed<DeleteInvoiceAnswer, DeleteInvoiceVariables>(`
  mutation DeleteInvoice($id: ID!) {
    deleteInvoice(id: $id) { success message }
  }
`);

export const GET_INVOICE_BALANCE = parseWhenUsed<
  GetInvoiceBalanceAnswer,
  GetInvoiceBalanceVariables
>(`
  query GetInvoiceBalance($id: ID!) {
    invoice(id: $id) { id totalAmount amountPaid balance status }
  }
`);

export const CREATE_EXPENSE = parseWhenUsed<CreateExpenseAnswer, CreateExpenseVariables>(`
  mutation CreateExpense($input: CreateExpenseInput!) {
    createExpense(input: $input) { id amount category }
  }
`);

export const DELETE_EXPENSE = parseWhenUsed<DeleteExpenseAnswer, DeleteExpenseVariables>(`
  mutation DeleteExpense($id: ID!) {
    deleteExpense(id: $id) { success message }
  }
`);

export const GET_FINANCE_SUMMARY = parseWhenUsed<
  GetFinanceSummaryAnswer,
  GetFinanceSummaryVariables
>(`
  query GetFinanceSummary($input: FinanceSummaryInput!) {
    financeSummary(input: $input) {
      totalIncome totalExpenses net
      incomeByType { key label total }
      expensesByCategory { key label total }
      topIncomeSource { key label total }
    }
  }
`);

export const AWARD_SCHOLARSHIP = parseWhenUsed<AwardScholarshipAnswer, AwardScholarshipVariables>(`
  mutation AwardScholarship($input: CreateScholarshipInput!) {
    awardScholarship(input: $input) { id name type amount status }
  }
`);

export const UPDATE_SCHOLARSHIP = parseWhenUsed<
  UpdateScholarshipAnswer,
  UpdateScholarshipVariables
>(`
  mutation UpdateScholarship($input: UpdateScholarshipInput!) {
    updateScholarship(input: $input) { id name type amount status }
  }
`);

export const REVOKE_SCHOLARSHIP = parseWhenUsed<
  RevokeScholarshipAnswer,
  RevokeScholarshipVariables
>(`
  mutation RevokeScholarship($id: ID!, $reason: String) {
    revokeScholarship(id: $id, reason: $reason) { id status revokedAt revokedReason }
  }
`);
