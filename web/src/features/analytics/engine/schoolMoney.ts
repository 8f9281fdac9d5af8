// The school's bills and payments on this computer, with each bill's standing worked out by the
// one money definition: the home panel and the finance section read them here, so a payment
// made without a bill settles the same bills on both, and on the server's screens.
import {
  billStandings,
  type BillStanding,
  type MoneyBill,
  type MoneyPayment,
} from '../../../ui/money/moneyFigures';
import type { AnalyticsContext } from './context';
import { notDeleted } from './predicates';
import { selectRows } from './runners';

export interface SchoolMoney {
  bills: MoneyBill[];
  payments: MoneyPayment[];
  standings: Map<string, BillStanding>;
}

/** Every live bill and payment of the school (any term), and the bills' standings now. */
export async function loadSchoolMoney(
  context: AnalyticsContext,
  now: Date = new Date(),
): Promise<SchoolMoney> {
  const [bills, payments] = await Promise.all([
    selectRows<MoneyBill>(
      context,
      `SELECT i.id AS id, i.student_id AS studentId, i.term_id AS termId, i.total_amount AS total,
         i.due_date AS dueDate, i.created_at AS createdAt
       FROM invoices i WHERE i.school_id = ? AND ${notDeleted('i')}`,
      [context.schoolId],
    ),
    selectRows<MoneyPayment>(
      context,
      `SELECT p.id AS id, p.student_id AS studentId, p.invoice_id AS invoiceId,
         p.term_id AS termId, p.amount AS amount, p.status AS status
       FROM payments p WHERE p.school_id = ? AND ${notDeleted('p')}`,
      [context.schoolId],
    ),
  ]);
  return { bills, payments, standings: billStandings(bills, payments, now) };
}

/** The bills of the chosen terms (every bill when no term is chosen), as `termFilter` picks. */
export function billsOfPeriod<T extends MoneyBill>(
  context: Pick<AnalyticsContext, 'termIds'>,
  bills: readonly T[],
): T[] {
  const terms = context.termIds;
  return terms === null ? [...bills] : bills.filter((b) => !!b.termId && terms.includes(b.termId));
}
