// The school's bills and payments on this computer, with each bill's standing worked out by the
// one money definition (moneyFigures), for every screen that shows what was billed, collected
// and is still owed: the finance page, the home panel and the analytics finance section.
import {
  billStandings,
  type BillStanding,
  type MoneyBill,
  type MoneyPayment,
} from '@tvh/common/money/moneyFigures';

/** A reader of the local database (the SQL plugin's handle, or a runner that wraps it). */
export type MoneySelect = <T>(sql: string, params: readonly unknown[]) => Promise<T[]>;

export interface SchoolMoney {
  bills: MoneyBill[];
  payments: MoneyPayment[];
  standings: Map<string, BillStanding>;
}

const LIVE = (alias: string) => `COALESCE(${alias}._deleted, 0) = 0`;

/** Every live bill and payment of the school (any term), and the bills' standings now. */
export async function readSchoolMoney(
  select: MoneySelect,
  schoolId: string,
  now: Date = new Date(),
): Promise<SchoolMoney> {
  const [bills, payments] = await Promise.all([
    select<MoneyBill>(
      `SELECT i.id AS id, i.student_id AS studentId, i.term_id AS termId, i.total_amount AS total,
         i.due_date AS dueDate, i.created_at AS createdAt
       FROM invoices i WHERE i.school_id = ? AND ${LIVE('i')}`,
      [schoolId],
    ),
    select<MoneyPayment>(
      `SELECT p.id AS id, p.student_id AS studentId, p.invoice_id AS invoiceId,
         p.term_id AS termId, p.amount AS amount, p.status AS status
       FROM payments p WHERE p.school_id = ? AND ${LIVE('p')}`,
      [schoolId],
    ),
  ]);
  return { bills, payments, standings: billStandings(bills, payments, now) };
}
