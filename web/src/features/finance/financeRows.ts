// The local rows of the finance views, and how the page names and counts them.
import {
  amountOf,
  billTotals,
  collectedOf,
  roundMoney,
  type BillStanding,
} from '@tvh/common/money/moneyFigures';
import type { SchoolMoney } from '../../ui/money/schoolMoney';
import { titleCase } from '@tvh/common/naming/textCase';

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

/**
 * The three figures: what the school's bills still ask and what its payments brought in, by the
 * one money definition the home panel and the analytics page use, and the loaded expenses.
 */
export function financeFigures(money: SchoolMoney | null, expenses: readonly ExpenseRow[]) {
  return {
    outstanding: money ? billTotals(money.bills, money.standings).outstanding : 0,
    collected: money ? collectedOf(money.payments).amount : 0,
    expenses: roundMoney(expenses.reduce((s, e) => s + amountOf(e.amount), 0)),
  };
}

/** What the term's student rows (as the server stands each bill) add up to on the fees tab. */
export function termFeeTotals(
  rows: readonly {
    totalAmount?: number | null;
    amountPaid?: number | null;
    balance?: number | null;
    previousBalance?: number | null;
  }[],
) {
  const sum = (of: (r: (typeof rows)[number]) => number) =>
    roundMoney(rows.reduce((s, r) => s + of(r), 0));
  return {
    billed: sum((r) => r.totalAmount ?? 0),
    paid: sum((r) => r.amountPaid ?? 0),
    owed: sum((r) => Math.max(0, r.balance ?? 0) + Math.max(0, r.previousBalance ?? 0)),
  };
}

/**
 * Bills as the money definition stands them: a payment made without a bill settles the student's
 * oldest open bill of any term, which the local list alone (payments linked by bill) cannot see.
 */
export function withStandings(
  rows: readonly InvoiceRow[],
  standings: ReadonlyMap<string, BillStanding> | null | undefined,
): InvoiceRow[] {
  return rows.map((row) => {
    const standing = standings?.get(row.id);
    return standing ? { ...row, ...standing } : row;
  });
}

/** A reason for a ledger correction: at least five characters once trimmed. */
export const isReason = (text: string) => text.trim().length >= 5;

export const asRows = <T>(items: readonly Rec[]) => items as unknown as T[];
