import type { App } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import {
  amountOf,
  appliedPayments,
  billStatus,
  MAX_AMOUNT,
  roundMoney,
  type MoneyBill,
  type MoneyPayment,
} from '@tvh/common/money/moneyFigures';

import { trimmedText } from '../platform/input.js';

// Where a bill stands: its total against the successful payments made on it. Every answer that
// shows a bill (the finance page's balance, the term's student rows, the student page) counts
// here, so they agree. A balance below 0 is a credit and stays visible as one.

export const INVOICES = 'invoices';
export const PAYMENTS = 'payments';

/** A bill written from a term's fee structure; other charges carry the kind OTHER. */
export const TERM_BILL = 'TERM';

// The amount limits and sums are the one money definition's, shared with every screen.
export { amountOf, MAX_AMOUNT, roundMoney };

/** The currency's smallest unit, the kobo: a smaller amount would round to nothing. */
export const SMALLEST_AMOUNT = 0.01;

/** Why a money amount cannot be recorded (`notAbove0`: the form's own words), or null. */
export function moneyProblem(v: unknown, notAbove0: string): string | null {
  if (typeof v !== 'number' || !Number.isFinite(v) || v <= 0) return notAbove0;
  if (v < SMALLEST_AMOUNT) return 'An amount must be at least ₦0.01.';
  if (v > MAX_AMOUNT) return 'An amount can be at most ₦1,000,000,000.';
  return null;
}

/** A date sent by a money form, as an ISO timestamp; null when none was sent. */
export function optionalDate(v: unknown, what: string): string | null {
  if (v === undefined || v === null || v === '') return null;
  const at = typeof v === 'string' ? new Date(v) : null;
  if (!at || Number.isNaN(at.getTime())) throw badInput(`${what} is not a date.`);
  return at.toISOString();
}

export function itemsOf(v: unknown): RecordData[] {
  return Array.isArray(v) ? (v.filter((i) => i && typeof i === 'object') as RecordData[]) : [];
}

export function invoiceTotal(inv: RecordData): number {
  if (typeof inv.totalAmount === 'number') return amountOf(inv.totalAmount);
  return roundMoney(itemsOf(inv.items).reduce((sum, i) => sum + amountOf(i.amount), 0));
}

/**
 * Invoice id → what the school's successful payments settle on it: a payment made without a
 * bill settles the student's oldest open bills, of any term, as on every screen.
 */
export function paidByInvoice(app: App, school: string): Map<string, number> {
  const bills = app.records.list(INVOICES, { school }).map(
    (inv): MoneyBill => ({
      id: inv.id,
      studentId: idOf(inv.data.student),
      termId: idOf(inv.data.term),
      total: invoiceTotal(inv.data),
      createdAt: inv.data.createdAt,
    }),
  );
  const payments = app.records.list(PAYMENTS, { school }).map(
    (p): MoneyPayment => ({
      id: p.id,
      studentId: idOf(p.data.student),
      invoiceId: idOf(p.data.invoice),
      termId: idOf(p.data.term),
      amount: p.data.amount,
      status: p.data.status,
    }),
  );
  return appliedPayments(bills, payments);
}

export interface BillFigures {
  totalAmount: number;
  amountPaid: number;
  balance: number;
  status: string;
}

export function billFigures(inv: StoredRecord, paid: Map<string, number>, now: Date): BillFigures {
  const totalAmount = invoiceTotal(inv.data);
  const amountPaid = paid.get(inv.id) ?? 0;
  const balance = roundMoney(totalAmount - amountPaid);
  return {
    totalAmount,
    amountPaid,
    balance,
    status: billStatus(balance, amountPaid, inv.data.dueDate, now),
  };
}

export const isTermBill = (inv: RecordData) =>
  !!idOf(inv.term) && trimmedText(inv.kind) !== 'OTHER';

/** The student's bill of the term written from the fee structure or by hand, if any. */
export function termBillOf(
  app: App,
  school: string,
  student: string,
  term: string,
): StoredRecord | null {
  return (
    app.records
      .list(INVOICES, { school })
      .find(
        (inv) =>
          idOf(inv.data.student) === student &&
          idOf(inv.data.term) === term &&
          isTermBill(inv.data),
      ) ?? null
  );
}

/** The school's terms, oldest session first and in each session's own order. */
export function termsInOrder(app: App, school: string): string[] {
  const sessions = app.records
    .list('sessions', { school })
    .sort((a, b) => Number(a.data.year ?? 0) - Number(b.data.year ?? 0));
  const ids: string[] = [];
  for (const session of sessions) {
    for (const id of Array.isArray(session.data.terms) ? session.data.terms.map(idOf) : []) {
      const term = id ? app.records.get('terms', id) : null;
      if (term && !term.deleted && term.school === school) ids.push(term.id);
    }
  }
  return ids;
}

export function sessionLabelOf(app: App, sessionId: string | null): string | null {
  const year = sessionId ? app.records.get('sessions', sessionId)?.data.year : null;
  return typeof year === 'number' ? `${year}/${year + 1}` : null;
}

/** A bill as the student's fees read it (`StudentFeeInvoiceFields`). */
export function studentBill(
  app: App,
  inv: StoredRecord,
  paid: Map<string, number>,
  now: Date,
  currentTerm: string | null,
) {
  const termId = idOf(inv.data.term);
  const term = termId ? app.records.get('terms', termId)?.data : null;
  return {
    __typename: 'StudentFeeInvoice',
    id: inv.id,
    termId,
    termName: trimmedText(term?.name) || null,
    sessionLabel: sessionLabelOf(app, idOf(term?.session) ?? idOf(inv.data.session)),
    kind: isTermBill(inv.data) ? TERM_BILL : 'OTHER',
    items: itemsOf(inv.data.items),
    ...billFigures(inv, paid, now),
    dueDate: inv.data.dueDate ?? null,
    adjusted: inv.data.adjusted === true,
    note: trimmedText(inv.data.note) || null,
    isCurrentTerm: !!termId && termId === currentTerm,
  };
}
