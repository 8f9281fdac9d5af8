import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';

// The accountability ledger, read and checked on the school's server (online only), the score
// correction made through it, and the payment and incident documents that write ledger entries.

export const REVERSE_PAYMENT = parseWhenUsed(`
  mutation ReversePayment($id: ID!, $reason: String!) {
    reversePayment(id: $id, reason: $reason) { id status reversedAt reversalReason }
  }
`);

export const RECONCILE_PAYMENTS = parseWhenUsed(`
  mutation ReconcilePayments($input: ReconcilePaymentsInput!) {
    reconcilePayments(input: $input) { id reconciledAt reconciliationRef }
  }
`);

export const UNRECONCILE_PAYMENT = parseWhenUsed(`
  mutation UnreconcilePayment($id: ID!, $reason: String!) {
    unreconcilePayment(id: $id, reason: $reason) { id reconciledAt reconciliationRef }
  }
`);
