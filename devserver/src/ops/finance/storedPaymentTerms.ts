import type { App } from '../../appTypes.js';
import { idOf } from '../platform/schoolRecords.js';
import { PAYMENTS } from './billing.js';
import { paymentPeriod } from './paymentTerm.js';

// Payments kept from before every payment carried a term name neither a term nor (often) a
// bill, and bills settle only with payments of their own term: the desk payments a school
// already recorded would never reduce its bills. Once, as the server starts, each such payment
// is given the term a payment made now would get, written like any change so the school's
// computers pull it.

/** Gives every live payment that names no term its term; a school without terms is left as is. */
export function giveStoredPaymentsTheirTerms(app: App): void {
  const touched = new Set<string>();
  for (const payment of app.records.list(PAYMENTS, { school: null })) {
    if (!payment.school || idOf(payment.data.term)) continue;
    const { term, session } = paymentPeriod(app, payment.school, payment.data);
    // With no term to give, writing would change nothing but the version on every start.
    if (!term) continue;
    app.writer.update(payment, { term, session });
    touched.add(payment.school);
  }
  for (const school of touched) app.writer.notify(school, [PAYMENTS]);
}
