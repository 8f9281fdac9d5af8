// The local rows of the finance views, and how the page names and counts them.
import { titleCase } from '../../ui/naming/textCase';

type Rec = Record<string, unknown>;

export interface StudentBrief {
  id?: string | null;
  studentId?: string | null;
  firstName?: string | null;
  lastName?: string | null;
}

export interface InvoiceRow {
  id: string;
  schoolId?: string | null;
  studentId?: string | null;
  student?: StudentBrief | null;
  items?: { description: string; amount: number }[] | null;
  totalAmount?: number | null;
  amountPaid?: number | null;
  balance?: number | null;
  status?: string | null;
  dueDate?: string | null;
}

export interface PaymentRow {
  id: string;
  studentId?: string | null;
  invoiceId?: string | null;
  student?: StudentBrief | null;
  amount?: number | null;
  paymentType?: string | null;
  paymentMethod?: string | null;
  receiptNumber?: string | null;
  status?: string | null;
  date?: string | null;
  reversedAt?: string | null;
  reversalReason?: string | null;
  reconciledAt?: string | null;
  reconciliationRef?: string | null;
}

export interface ExpenseRow {
  id: string;
  category?: string | null;
  amount?: number | null;
  date?: string | null;
  description?: string | null;
  payee?: string | null;
}

export const PAYMENT_METHODS = ['CASH', 'CARD', 'BANK_TRANSFER', 'MOBILE_MONEY', 'ONLINE'] as const;
export const EXPENSE_CATEGORIES = [
  'SALARIES',
  'UTILITIES',
  'MAINTENANCE',
  'SUPPLIES',
  'TRANSPORT',
  'OTHER',
] as const;

/** How a payment's status reads; a status not listed reads as words. */
export const PAYMENT_STATUS_LABELS: Readonly<Record<string, string>> = {
  SUCCESSFUL: 'Received',
  PENDING: 'Pending',
  FAILED: 'Failed',
  REVERSED: 'Reversed',
};

export const PAYMENT_TONE: Record<string, 'ok' | 'warn' | 'bad'> = {
  SUCCESSFUL: 'ok',
  PENDING: 'warn',
  FAILED: 'bad',
  REVERSED: 'bad',
};

/** How a bill's status reads, on every finance screen. */
export const INVOICE_STATUS_LABELS: Readonly<Record<string, string>> = {
  PAID: 'Paid',
  PARTIALLY_PAID: 'Part paid',
  UNPAID: 'Unpaid',
  OVERDUE: 'Overdue',
};

export const INVOICE_TONE: Record<string, 'ok' | 'warn' | 'bad' | 'muted'> = {
  PAID: 'ok',
  PARTIALLY_PAID: 'warn',
  OVERDUE: 'bad',
  UNPAID: 'muted',
};

export function studentName(student: StudentBrief | null | undefined): string {
  // Written as the rest of the application writes a person's name, whatever case it was typed in.
  const name = titleCase(`${student?.firstName ?? ''} ${student?.lastName ?? ''}`.trim());
  return name || 'Unknown student';
}

const amount = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

/** The three figures over the loaded rows. */
export function financeFigures(
  invoices: readonly InvoiceRow[],
  payments: readonly PaymentRow[],
  expenses: readonly ExpenseRow[],
) {
  return {
    outstanding: invoices.reduce((s, i) => s + amount(i.balance), 0),
    collected: payments
      .filter((p) => p.status === 'SUCCESSFUL')
      .reduce((s, p) => s + amount(p.amount), 0),
    expenses: expenses.reduce((s, e) => s + amount(e.amount), 0),
  };
}

/** A reason for a ledger correction: at least five characters once trimmed. */
export const isReason = (text: string) => text.trim().length >= 5;

export const asRows = <T>(items: readonly Rec[]) => items as unknown as T[];
