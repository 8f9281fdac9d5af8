import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ReconcilePaymentsAnswer,
  ReconcilePaymentsVariables,
  ReversePaymentAnswer,
  ReversePaymentVariables,
  UnreconcilePaymentAnswer,
  UnreconcilePaymentVariables,
} from '@/sync/answers.generated';

// The accountability ledger, read and checked on the school's server (online only), the score
// correction made through it, and the payment and incident documents that write ledger entries.

export const REVERSE_PAYMENT = parseWhenUsed<ReversePaymentAnswer, ReversePaymentVariables>(`
  mutation ReversePayment($id: ID!, $reason: String!) {
    reversePayment(id: $id, reason: $reason) { id status reversedAt reversalReason }
  }
`);

export const RECONCILE_PAYMENTS = parseWhenUsed<
  ReconcilePaymentsAnswer,
  ReconcilePaymentsVariables
>(`
  mutation ReconcilePayments($input: ReconcilePaymentsInput!) {
    reconcilePayments(input: $input) { id reconciledAt reconciliationRef }
  }
`);

export const UNRECONCILE_PAYMENT = parseWhenUsed<
  UnreconcilePaymentAnswer,
  UnreconcilePaymentVariables
>(`
  mutation UnreconcilePayment($id: ID!, $reason: String!) {
    unreconcilePayment(id: $id, reason: $reason) { id reconciledAt reconciliationRef }
  }
`);
