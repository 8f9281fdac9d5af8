import type { App, RequestCtx } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { badInput } from '../graphql/errors.js';
import type { RootFields } from '../graphql/execute.js';
import type { RecordData } from '../records.js';
import {
  INVOICES,
  PAYMENTS,
  amountOf,
  billFigures,
  optionalDate,
  paidByInvoice,
  roundMoney,
} from './billing.js';
import { idOf, ownRecord } from './classSections.js';
import { requireFinance } from './feeStructures.js';
import { requireOwnSchool } from './guard.js';
import { serverNow } from './serverClock.js';

// The school's money desk on the server: other charges billed to a student, payments received
// at the school, expenses, and the summary of income against spending.

const EXPENSES = 'expenses';
const METHODS = ['CASH', 'CARD', 'BANK_TRANSFER', 'MOBILE_MONEY'];
const STATUSES = ['SUCCESSFUL', 'PENDING', 'FAILED'];
const CATEGORIES = ['SALARIES', 'UTILITIES', 'MAINTENANCE', 'SUPPLIES', 'TRANSPORT', 'OTHER'];
const MAX_LINES = 100;
const MAX_TEXT = 500;

type Input = Record<string, unknown>;

const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

function shortText(v: unknown, what: string): string | null {
  const value = text(v);
  if (value.length > MAX_TEXT) throw badInput(`${what} can be at most ${MAX_TEXT} characters.`);
  return value || null;
}

function positiveAmount(v: unknown): number {
  if (typeof v !== 'number' || !Number.isFinite(v) || v <= 0)
    throw badInput('Enter an amount above 0.');
  return roundMoney(v);
}

const optionalOwn = (ctx: RequestCtx, school: string, store: string, id: unknown, what: string) =>
  id === undefined || id === null || id === '' ? null : ownRecord(ctx, school, store, id, what).id;

const recorder = (claims: TokenClaims) => ({
  id: claims.sub,
  model:
    claims.role === 'admin' ? 'School' : claims.role === 'teacher' ? 'Teacher' : 'NonTeachingStaff',
});

function inputOf(args: Input, claims: TokenClaims): Input {
  const input = (args.input ?? {}) as Input;
  if (input.school !== undefined) requireOwnSchool(claims, input.school);
  return input;
}

function createInvoice(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = inputOf(args, claims);
  const student = ownRecord(ctx, claims.school, 'students', input.student, 'Student');
  const raw = Array.isArray(input.items) ? (input.items as Input[]) : [];
  if (raw.length > MAX_LINES) throw badInput(`Keep to at most ${MAX_LINES} lines.`);
  const items = raw.map((i) => {
    const description = shortText(i?.description, 'A line');
    if (!description) throw badInput('Every line needs a description.');
    return { description, amount: positiveAmount(i?.amount) };
  });
  if (!items.length) throw badInput('Add at least one line item with a description and amount.');
  const invoice = ctx.app.writer.create(INVOICES, claims.school, {
    student: student.id,
    term: optionalOwn(ctx, claims.school, 'terms', input.term, 'Term'),
    session: optionalOwn(ctx, claims.school, 'sessions', input.session, 'Session'),
    kind: 'OTHER',
    items,
    totalAmount: roundMoney(items.reduce((sum, i) => sum + i.amount, 0)),
    dueDate: optionalDate(input.dueDate, 'The due date'),
    adjusted: false,
    createdBy: recorder(claims),
  });
  ctx.app.writer.notify(claims.school, [INVOICES]);
  return invoice.data;
}

function removeOwn(ctx: RequestCtx, id: unknown, store: string, what: string) {
  const claims = requireFinance(ctx);
  const rec = ownRecord(ctx, claims.school, store, id, what);
  ctx.app.writer.remove(rec);
  ctx.app.writer.notify(claims.school, [store]);
  return { success: true, message: `${what} deleted.`, id: rec.id };
}

/** The bill goes; the payments made on it stay, as money that was received. */
const deleteInvoice = (args: Input, ctx: RequestCtx) =>
  removeOwn(ctx, args.id, INVOICES, 'Invoice');

/** The bill's standing now, counting every payment the server holds. */
function invoiceBalance(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const invoice = ownRecord(ctx, claims.school, INVOICES, args.id, 'Invoice');
  const figures = billFigures(invoice, paidByInvoice(ctx.app, claims.school), serverNow(ctx.app));
  return { __typename: 'Invoice', id: invoice.id, ...figures };
}

function receiptTaken(app: App, school: string, receipt: string) {
  const wanted = receipt.toUpperCase();
  return app.records
    .list(PAYMENTS, { school, includeDeleted: true })
    .some((p) => text(p.data.receiptNumber).toUpperCase() === wanted);
}

/** "RCP-" and the next free number of the school. */
function nextReceipt(app: App, school: string): string {
  let n = app.records.list(PAYMENTS, { school, includeDeleted: true }).length + 1;
  while (receiptTaken(app, school, `RCP-${String(n).padStart(5, '0')}`)) n += 1;
  return `RCP-${String(n).padStart(5, '0')}`;
}

interface PaymentFields {
  student: string;
  invoice: string | null;
  amount: number;
  paymentType: string;
  paymentMethod: string;
  status: string;
  receiptNumber: string | null;
  description?: string | null;
  paystackReference?: string | null;
}

function writePayment(app: App, school: string, fields: PaymentFields, recordedBy: RecordData) {
  const invoice = fields.invoice ? app.records.get(INVOICES, fields.invoice) : null;
  const receipt = fields.receiptNumber ?? nextReceipt(app, school);
  if (receiptTaken(app, school, receipt))
    throw badInput(`Receipt number ${receipt} is already used.`);
  const saved = app.writer.create(PAYMENTS, school, {
    ...fields,
    receiptNumber: receipt,
    term: idOf(invoice?.data.term),
    session: idOf(invoice?.data.session),
    date: serverNow(app).toISOString(),
    recordedBy,
  });
  app.writer.notify(school, [PAYMENTS, INVOICES]);
  return saved;
}

type TakenFields = Omit<PaymentFields, 'paymentMethod' | 'status'>;

/** What a payment taken at the school names: the student, their bill, the amount and type. */
function takenFields(ctx: RequestCtx, school: string, input: Input): TakenFields {
  const student = ownRecord(ctx, school, 'students', input.student, 'Student');
  const invoiceId = optionalOwn(ctx, school, INVOICES, input.invoice, 'Invoice');
  if (invoiceId && idOf(ctx.app.records.get(INVOICES, invoiceId)?.data.student) !== student.id)
    throw badInput('This bill is not the student’s.');
  const paymentType = shortText(input.paymentType, 'The fee type');
  if (!paymentType) throw badInput('Select a fee type.');
  return {
    student: student.id,
    invoice: invoiceId,
    amount: positiveAmount(input.amount),
    paymentType,
    receiptNumber: shortText(input.receiptNumber, 'The receipt number'),
  };
}

/** A payment taken at the school; online payments come only from the payment provider. */
function createPayment(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = inputOf(args, claims);
  const method = text(input.paymentMethod) || 'CASH';
  if (!METHODS.includes(method))
    throw badInput('Online payments come from the payment provider, not from here.');
  const status = text(input.status) || 'SUCCESSFUL';
  if (!STATUSES.includes(status)) throw badInput('Unknown payment status.');
  const fields = takenFields(ctx, claims.school, input);
  const saved = writePayment(
    ctx.app,
    claims.school,
    { ...fields, paymentMethod: method, status },
    recorder(claims),
  );
  return saved.data;
}

/**
 * A parent's payment through the payment provider, as the server records it when the
 * provider confirms it (the test-control API stands in for the provider).
 */
export function recordOnlinePayment(app: App, body: Input) {
  const student = app.records.get('students', text(body.student));
  if (!student || student.deleted || !student.school) throw new Error('No such student.');
  const school = student.school;
  const invoice = text(body.invoice) ? app.records.get(INVOICES, text(body.invoice)) : null;
  if (invoice && (invoice.deleted || invoice.school !== school)) throw new Error('No such bill.');
  const amount = typeof body.amount === 'number' && body.amount > 0 ? roundMoney(body.amount) : 0;
  if (!amount) throw new Error('Give an amount above 0.');
  return app.writer.actAs({ claims: null, via: 'WEBHOOK' }, () =>
    writePayment(
      app,
      school,
      {
        student: student.id,
        invoice: invoice?.id ?? null,
        amount,
        paymentType: text(body.paymentType) || 'Tuition',
        paymentMethod: 'ONLINE',
        status: text(body.status) || 'SUCCESSFUL',
        receiptNumber: null,
        paystackReference: text(body.reference) || `PSK-${Date.now()}`,
      },
      { id: null, model: 'Parent' },
    ),
  ).data;
}

function createExpense(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = inputOf(args, claims);
  const category = text(input.category) || 'OTHER';
  if (!CATEGORIES.includes(category)) throw badInput('Unknown expense category.');
  const expense = ctx.app.writer.create(EXPENSES, claims.school, {
    amount: positiveAmount(input.amount),
    category,
    description: shortText(input.description, 'The description'),
    payee: shortText(input.payee, 'The payee'),
    date: optionalDate(input.date, 'The date') ?? serverNow(ctx.app).toISOString(),
    term: optionalOwn(ctx, claims.school, 'terms', input.term, 'Term'),
    session: optionalOwn(ctx, claims.school, 'sessions', input.session, 'Session'),
    recordedBy: recorder(claims),
  });
  ctx.app.writer.notify(claims.school, [EXPENSES]);
  return expense.data;
}

const deleteExpense = (args: Input, ctx: RequestCtx) =>
  removeOwn(ctx, args.id, EXPENSES, 'Expense');

/** "TUITION" and "Tuition" read alike: enumeration words in sentence case, names as written. */
function labelOf(key: string): string {
  if (!/^[A-Z0-9_]+$/.test(key)) return key;
  const words = key.toLowerCase().replace(/_/g, ' ');
  return words.charAt(0).toUpperCase() + words.slice(1);
}

function totalsBy(rows: RecordData[], keyOf: (r: RecordData) => string) {
  const totals = new Map<string, number>();
  for (const r of rows) {
    const key = keyOf(r);
    totals.set(key, roundMoney((totals.get(key) ?? 0) + amountOf(r.amount)));
  }
  return [...totals]
    .map(([key, total]) => ({ key, label: labelOf(key), total }))
    .sort((a, b) => b.total - a.total || a.label.localeCompare(b.label));
}

/** Income (successful payments by type) against expenses (by category) in the chosen range. */
function financeSummary(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = inputOf(args, claims);
  const term = optionalOwn(ctx, claims.school, 'terms', input.term, 'Term');
  const session = optionalOwn(ctx, claims.school, 'sessions', input.session, 'Session');
  const from = optionalDate(input.startDate, 'The start date');
  const toDay = optionalDate(input.endDate, 'The end date');
  // The end date counts whole: everything before the next midnight.
  const to = toDay ? new Date(Date.parse(toDay.slice(0, 10)) + 86_400_000).toISOString() : null;
  const inRange = (r: RecordData) => {
    const at = text(r.date);
    if (term && idOf(r.term) !== term) return false;
    if (session && idOf(r.session) !== session) return false;
    if (from && (!at || at < from)) return false;
    return !(to && (!at || at >= to));
  };
  const income = ctx.app.records
    .list(PAYMENTS, { school: claims.school })
    .map((p) => p.data)
    .filter((p) => p.status === 'SUCCESSFUL' && inRange(p));
  const spent = ctx.app.records
    .list(EXPENSES, { school: claims.school })
    .map((e) => e.data)
    .filter(inRange);
  const incomeByType = totalsBy(income, (p) => text(p.paymentType) || 'TUITION');
  const expensesByCategory = totalsBy(spent, (e) => text(e.category) || 'OTHER');
  const sum = (list: { total: number }[]) => roundMoney(list.reduce((s, i) => s + i.total, 0));
  const totalIncome = sum(incomeByType);
  const totalExpenses = sum(expensesByCategory);
  return {
    __typename: 'FinanceSummary',
    totalIncome,
    totalExpenses,
    net: roundMoney(totalIncome - totalExpenses),
    incomeByType,
    expensesByCategory,
    topIncomeSource: incomeByType[0] ?? null,
  };
}

export const financeFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    invoice: { type: 'Invoice', resolve: invoiceBalance },
    financeSummary: { type: 'FinanceSummary', resolve: financeSummary },
  },
  mutation: {
    createInvoice: { type: 'Invoice', resolve: createInvoice },
    deleteInvoice: { type: 'DeleteResult', resolve: deleteInvoice },
    createPayment: { type: 'Payment', resolve: createPayment },
    createExpense: { type: 'Expense', resolve: createExpense },
    deleteExpense: { type: 'DeleteResult', resolve: deleteExpense },
  },
};
