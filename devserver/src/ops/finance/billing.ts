import type { App } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../setup/classSections.js';
import { trimmedText } from '../platform/input.js';

// Where a bill stands: its total against the successful payments made on it. Every answer that
// shows a bill (the finance page's balance, the term's student rows, the student page) counts
// here, so they agree. A balance below 0 is a credit and stays visible as one.

export const INVOICES = 'invoices';
export const PAYMENTS = 'payments';

/** A bill written from a term's fee structure; other charges carry the kind OTHER. */
export const TERM_BILL = 'TERM';

/**
 * The most one payment, bill, expense or scholarship may hold: ₦1,000,000,000 is far beyond any
 * school's single fee, bill or spend, and sums of such amounts stay exact to the kobo in a
 * double (they are far below 2^53 kobo).
 */
export const MAX_AMOUNT = 1_000_000_000;
/** The currency's smallest unit, the kobo: a smaller amount would round to nothing. */
export const SMALLEST_AMOUNT = 0.01;

/**
 * A stored amount as totals count it: a number the money rules could have accepted, else 0, so
 * an old row written before them (text, or a figure no school handles) never turns a sum into
 * nonsense or infinity.
 */
export const amountOf = (v: unknown) =>
  typeof v === 'number' && Number.isFinite(v) && Math.abs(v) <= MAX_AMOUNT ? v : 0;

/** Why a money amount cannot be recorded (`notAbove0`: the form's own words), or null. */
export function moneyProblem(v: unknown, notAbove0: string): string | null {
  if (typeof v !== 'number' || !Number.isFinite(v) || v <= 0) return notAbove0;
  if (v < SMALLEST_AMOUNT) return 'An amount must be at least ₦0.01.';
  if (v > MAX_AMOUNT) return 'An amount can be at most ₦1,000,000,000.';
  return null;
}

/** Money kept to the kobo, so sums of decimals do not drift. */
export const roundMoney = (n: number) => Math.round(n * 100) / 100;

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

/** Invoice id → the sum of its successful payments, over the school's live payments. */
export function paidByInvoice(app: App, school: string): Map<string, number> {
  const paid = new Map<string, number>();
  for (const p of app.records.list(PAYMENTS, { school })) {
    const invoice = idOf(p.data.invoice);
    if (!invoice || p.data.status !== 'SUCCESSFUL') continue;
    paid.set(invoice, roundMoney((paid.get(invoice) ?? 0) + amountOf(p.data.amount)));
  }
  return paid;
}

export function billStatus(balance: number, paid: number, dueDate: unknown, now: Date): string {
  if (balance <= 0) return 'PAID';
  const due = typeof dueDate === 'string' ? Date.parse(dueDate) : NaN;
  if (Number.isFinite(due) && due < now.getTime()) return 'OVERDUE';
  return paid > 0 ? 'PARTIALLY_PAID' : 'UNPAID';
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
