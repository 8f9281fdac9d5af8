import type { App } from '../../appTypes.js';
import type { RecordData } from '../../records.js';
import { dayKeyOf } from '../platform/serverClock.js';
import { idOf } from '../platform/schoolRecords.js';
import { currentTermId } from '../students/studentPage.js';

// The term a payment counts toward. Bills are settled within a term (the oldest open bill of the
// student's term first), so every payment the server keeps names one, however it arrived: the
// finance page's form, a parent's online payment or a push from a computer that was offline.

const INVOICES = 'invoices';

interface PaymentPeriod {
  term: string | null;
  session: string | null;
}

const sessionOfTerm = (app: App, term: string | null) =>
  term ? idOf(app.records.get('terms', term)?.data.session) : null;

/** The school's live term whose dates hold the day, if any. */
export function termOfDay(app: App, school: string, day: string): string | null {
  const term = app.records.list('terms', { school }).find((t) => {
    const start = dayKeyOf(t.data.start);
    const end = dayKeyOf(t.data.end);
    return !!start && !!end && start <= day && day <= end;
  });
  return term?.id ?? null;
}

/**
 * The bill's term when the payment is made on a bill; else the term it sends; else the term
 * whose dates hold its day; else the school's current term.
 */
export function paymentPeriod(app: App, school: string, payment: RecordData): PaymentPeriod {
  const bill = idOf(payment.invoice) ? app.records.get(INVOICES, idOf(payment.invoice)!) : null;
  const billTerm = bill && bill.school === school ? idOf(bill.data.term) : null;
  const day = dayKeyOf(payment.date);
  const term =
    billTerm ??
    idOf(payment.term) ??
    (day ? termOfDay(app, school, day) : null) ??
    currentTermId(app, school);
  const session =
    (billTerm ? idOf(bill?.data.session) : null) ??
    sessionOfTerm(app, term) ??
    idOf(payment.session);
  return { term, session };
}

/** A pushed payment's fields with the period it counts toward filled in where it names none. */
export function withPaymentPeriod(app: App, school: string, fields: RecordData): RecordData {
  if (idOf(fields.term) && !idOf(fields.invoice)) return fields;
  const { term, session } = paymentPeriod(app, school, fields);
  return { ...fields, term, session };
}
