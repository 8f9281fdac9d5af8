// Fees and spending of the chosen period. Bills are judged by their term; payments and expenses
// by their term, else by their date; scholarships by the day they were awarded.
import {
  best,
  chart,
  dateFilter,
  detailTable,
  finalizeSection,
  formatCount,
  formatNaira,
  formatPercent,
  labelCounts,
  MISSING,
  notDeleted,
  percentOf,
  personName,
  rankedBy,
  rankingEnds,
  sectionColumns,
  sectionJoin,
  sectionLabel,
  sectionRoute,
  selectRows,
  sentenceLabel,
  tallyBy,
  termFilter,
  termOrDateFilter,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
  type TileTone,
} from '../engine';
import { billsOfPeriod, loadSchoolMoney } from '../engine/schoolMoney';
import { amountOf, billTotals, collectedOf, isCollected } from '@tvh/common/money/moneyFigures';

interface InvoiceRow {
  id: string;
  studentId: unknown;
  total: number;
  paid: number;
  balance: number;
  status: string;
  firstName: unknown;
  lastName: unknown;
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

type BillPerson = Omit<InvoiceRow, 'total' | 'paid' | 'balance' | 'status'>;

interface PaymentRow {
  studentId: unknown;
  amount: unknown;
  status: unknown;
}

interface AmountRow {
  label: unknown;
  count: unknown;
  amount: unknown;
}

interface ExpenseRow {
  id: string;
  category: unknown;
  amount: unknown;
  date: unknown;
  payee: unknown;
}

interface ScholarshipRow {
  id: string;
  amount: unknown;
  status: unknown;
}

interface Debtor {
  studentId: string;
  row: InvoiceRow;
  owed: number;
  bills: number;
}

interface ClassFees {
  row: InvoiceRow;
  billed: number;
  paid: number;
  owed: number;
  bills: number;
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const SUCCESSFUL = `UPPER(COALESCE(p.status, '')) = 'SUCCESSFUL'`;

/** What a bill has settled: never more than the bill itself, whatever was overpaid. */
const paidOnBill = (r: InvoiceRow) => Math.max(0, Math.min(r.paid, r.total));
const owedOnBill = (r: InvoiceRow) => Math.max(0, r.balance);

/** Green from 80, amber from 50, red below; no tone without a rate. */
function collectionTone(rate: number | null): TileTone | undefined {
  if (rate === null) return undefined;
  if (rate >= 80) return 'green';
  if (rate >= 50) return 'amber';
  return 'red';
}

export async function loadFinance(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const invoiceTerm = termFilter(context, 'i.term_id');
  const paymentPeriod = termOrDateFilter(context, 'p.term_id', 'p.date');
  const expensePeriod = termOrDateFilter(context, 'e.term_id', 'e.date');
  const awarded = dateFilter(context, 'sc.awarded_date');
  const payments = `FROM payments p WHERE p.school_id = ? AND ${notDeleted('p')}${paymentPeriod.sql}`;
  const paymentParams = [school, ...paymentPeriod.params];
  const method = `CASE WHEN COALESCE(TRIM(p.payment_method), '') = '' THEN 'Not set'
    ELSE UPPER(TRIM(p.payment_method)) END`;

  const [money, billRows, paid, byMethod, byMonth, byStatus, expenses, scholarships] =
    await Promise.all([
      loadSchoolMoney(context),
      // Who each bill is for; what it was paid comes from the one money definition.
      selectRows<BillPerson>(
        context,
        `SELECT i.id AS id, i.student_id AS studentId,
           s.first_name AS firstName, s.last_name AS lastName, ${sectionColumns}
         FROM invoices i
         LEFT JOIN students s ON s.id = i.student_id AND ${notDeleted('s')}
         ${sectionJoin('s.class_id')}
         WHERE i.school_id = ? AND ${notDeleted('i')}${invoiceTerm.sql}
         ORDER BY i.id`,
        [school, ...invoiceTerm.params],
      ),
      selectRows<PaymentRow>(
        context,
        `SELECT p.student_id AS studentId, p.amount AS amount, p.status AS status ${payments}`,
        paymentParams,
      ),
      selectRows<AmountRow>(
        context,
        `SELECT ${method} AS label, COUNT(*) AS count, SUM(p.amount) AS amount
         ${payments} AND ${SUCCESSFUL}
         GROUP BY ${method} ORDER BY amount DESC, label`,
        paymentParams,
      ),
      selectRows<AmountRow>(
        context,
        `SELECT substr(p.date, 1, 7) AS label, COUNT(*) AS count, SUM(p.amount) AS amount
         ${payments} AND ${SUCCESSFUL} AND COALESCE(p.date, '') <> ''
         GROUP BY label ORDER BY label`,
        paymentParams,
      ),
      selectRows<AmountRow>(
        context,
        `SELECT UPPER(COALESCE(p.status, 'NOT SET')) AS label, COUNT(*) AS count,
           SUM(p.amount) AS amount ${payments}
         GROUP BY label ORDER BY count DESC, label`,
        paymentParams,
      ),
      selectRows<ExpenseRow>(
        context,
        `SELECT e.id AS id, e.category AS category, e.amount AS amount, e.date AS date,
           e.payee AS payee
         FROM expenses e WHERE e.school_id = ? AND ${notDeleted('e')}${expensePeriod.sql}
         ORDER BY e.amount DESC, e.date DESC, e.id`,
        [school, ...expensePeriod.params],
      ),
      selectRows<ScholarshipRow>(
        context,
        `SELECT sc.id AS id, sc.amount AS amount, sc.status AS status
         FROM scholarships sc
         WHERE sc.school_id = ? AND ${notDeleted('sc')}${awarded.sql}
         ORDER BY sc.awarded_date DESC, sc.id`,
        [school, ...awarded.params],
      ),
    ]);

  const invoices: InvoiceRow[] = billRows.flatMap((row) => {
    const standing = money.standings.get(row.id);
    return standing
      ? [
          {
            ...row,
            total: standing.totalAmount,
            paid: standing.amountPaid,
            balance: standing.balance,
            status: standing.status,
          },
        ]
      : [];
  });
  const bills = billTotals(billsOfPeriod(context, money.bills), money.standings);
  const taken = collectedOf(paid);
  const payingRows = paid.filter(isCollected);
  const payers = new Set(payingRows.map((p) => String(p.studentId ?? ''))).size;
  const largest = payingRows.reduce((n, p) => Math.max(n, amountOf(p.amount)), 0);

  const classLabel = (row: InvoiceRow) => sectionLabel(row, context.classNames);
  const { billed, paidOnBills, outstanding } = bills;
  const collected = taken.amount;
  const spent = expenses.reduce((n, e) => n + toNumber(e.amount), 0);
  const collectionRate = percentOf(paidOnBills, billed);
  const billsOf = (status: string) => invoices.filter((r) => r.status === status).length;

  const debtorsById = new Map<string, Debtor>();
  for (const row of invoices) {
    if (owedOnBill(row) <= 0 || !present(row.studentId)) continue;
    const id = String(row.studentId);
    const debtor = debtorsById.get(id) ?? { studentId: id, row, owed: 0, bills: 0 };
    debtor.owed += owedOnBill(row);
    debtor.bills += 1;
    debtorsById.set(id, debtor);
  }
  const debtors = rankedBy([...debtorsById.values()], (d) => d.owed);

  const classesByKey = new Map<string, ClassFees>();
  for (const row of invoices) {
    const key = present(row.sectionId) ? `s:${String(row.sectionId)}` : `l:${classLabel(row)}`;
    const fees = classesByKey.get(key) ?? { row, billed: 0, paid: 0, owed: 0, bills: 0 };
    fees.billed += row.total;
    fees.paid += paidOnBill(row);
    fees.owed += owedOnBill(row);
    fees.bills += 1;
    classesByKey.set(key, fees);
  }
  const classes = rankedBy(
    [...classesByKey.values()]
      .map((c) => ({ ...c, rate: percentOf(c.paid, c.billed) }))
      .filter((c): c is ClassFees & { rate: number } => c.rate !== null),
    (c) => c.rate,
  );

  const categories = tallyBy(
    expenses,
    (e) => sentenceLabel(e.category),
    (e) => e.amount,
  );
  const live = scholarships.filter(
    (s) => !['REVOKED', 'EXPIRED'].includes(String(s.status ?? '').toUpperCase()),
  );
  const scholarshipTotal = live.reduce((n, s) => n + toNumber(s.amount), 0);
  const net = collected - spent;
  const rateTone = collectionTone(collectionRate);
  const studentFees = (id: string) => `/admin/students/${id}/fees`;

  return finalizeSection({
    key: 'finance',
    title: 'Fees and finance',
    route: '/admin/finance',
    routeLabel: 'Open finance',
    tiles: [
      tile('Fees billed', formatNaira(billed), { hint: `${formatCount(bills.bills)} bills` }),
      tile('Collected', formatNaira(collected), {
        hint: `${formatCount(taken.count)} payments`,
      }),
      tile('Outstanding', formatNaira(outstanding), {
        detail: 'debtors',
        ...(outstanding > 0 && { tone: 'red' }),
      }),
      tile('Collection rate', formatPercent(collectionRate), {
        detail: 'classes',
        ...(rateTone && { tone: rateTone }),
      }),
      tile('Fully paid bills', formatCount(billsOf('PAID'))),
      tile('Part paid bills', formatCount(billsOf('PARTIALLY_PAID'))),
      tile('Unpaid bills', formatCount(billsOf('UNPAID'))),
      tile('Overdue bills', formatCount(billsOf('OVERDUE')), {
        ...(billsOf('OVERDUE') > 0 && { tone: 'red' }),
      }),
      tile('Students owing', formatCount(debtors.length), { detail: 'debtors' }),
      tile('Students who paid', formatCount(payers)),
      tile('Largest payment', formatNaira(largest)),
      tile('Expenses', formatNaira(spent), {
        hint: `${formatCount(expenses.length)} entries`,
        detail: 'expenses',
      }),
      tile('Collected less expenses', formatNaira(net), { tone: net < 0 ? 'red' : 'green' }),
      tile('Scholarships', formatCount(live.length), {
        hint: formatNaira(scholarshipTotal),
        to: '/admin/scholarships',
      }),
    ],
    bests: [
      ...rankingEnds(
        classes,
        (c) => best('Best paying class', classLabel(c.row), `${formatPercent(c.rate)} collected`),
        (c) =>
          worst('Lowest paying class', classLabel(c.row), `${formatPercent(c.rate)} collected`),
      ),
      debtors.length > 0 &&
        worst('Owes the most', personName(debtors[0].row), formatNaira(debtors[0].owed), {
          to: studentFees(debtors[0].studentId),
        }),
      categories.length > 0 &&
        worst('Largest expense category', categories[0].label, formatNaira(categories[0].count), {
          neutral: true,
        }),
    ],
    charts: [
      chart(
        'line',
        'Collected by month',
        byMonth.map((m) => ({ label: String(m.label), count: m.amount })),
        'Collected (₦)',
      ),
      {
        type: 'bar',
        title: 'Billed, paid and owed by class',
        labels: classes.map((c) => classLabel(c.row)),
        series: [
          { label: 'Billed (₦)', data: classes.map((c) => c.billed) },
          { label: 'Paid (₦)', data: classes.map((c) => c.paid) },
          { label: 'Owed (₦)', data: classes.map((c) => c.owed) },
        ],
      },
      chart(
        'doughnut',
        'Collected by payment method',
        byMethod.map((m) => ({ label: sentenceLabel(m.label), count: m.amount })),
        'Collected (₦)',
      ),
      chart('doughnut', 'Expenses by category', categories, 'Spent (₦)'),
      chart('doughnut', 'Payments by status', labelCounts(byStatus)),
    ],
    details: {
      debtors: detailTable(
        'Students owing fees',
        [
          { key: 'student', label: 'Student' },
          { key: 'class', label: 'Class' },
          { key: 'bills', label: 'Bills', align: 'right' },
          { key: 'owed', label: 'Owed', align: 'right' },
        ],
        debtors.slice(0, 1000).map((d) => ({
          student: personName(d.row),
          class: classLabel(d.row),
          bills: formatCount(d.bills),
          owed: formatNaira(d.owed),
          to: studentFees(d.studentId),
        })),
      ),
      classes: detailTable(
        'Fees by class',
        [
          { key: 'class', label: 'Class' },
          { key: 'bills', label: 'Bills', align: 'right' },
          { key: 'billed', label: 'Billed', align: 'right' },
          { key: 'paid', label: 'Paid', align: 'right' },
          { key: 'owed', label: 'Owed', align: 'right' },
          { key: 'collected', label: 'Collected', align: 'right' },
        ],
        classes.map((c) => ({
          class: classLabel(c.row),
          bills: formatCount(c.bills),
          billed: formatNaira(c.billed),
          paid: formatNaira(c.paid),
          owed: formatNaira(c.owed),
          collected: formatPercent(c.rate),
          to: sectionRoute(c.row),
        })),
      ),
      expenses: detailTable(
        'Expenses',
        [
          { key: 'date', label: 'Date' },
          { key: 'category', label: 'Category' },
          { key: 'payee', label: 'Paid to' },
          { key: 'amount', label: 'Amount', align: 'right' },
        ],
        expenses.slice(0, 1000).map((e) => ({
          date: present(e.date) ? String(e.date).slice(0, 10) : MISSING,
          category: sentenceLabel(e.category),
          payee: present(e.payee) ? String(e.payee) : MISSING,
          amount: formatNaira(e.amount),
          to: '/admin/finance',
        })),
      ),
    },
    headline: { collected, outstanding },
  });
}
