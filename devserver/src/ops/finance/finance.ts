import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData } from '../../records.js';
import {
  INVOICES,
  MAX_AMOUNT,
  PAYMENTS,
  amountOf,
  billFigures,
  moneyProblem,
  optionalDate,
  paidByInvoice,
  roundMoney,
} from './billing.js';
import {
  afterWrite,
  enforce,
  refuseForbidden,
  refuseInput,
  refuseMissing,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireFinance } from './feeStructures.js';
import { requireOwnSchool } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { writes, writesAny } from '../../rules/fieldChanges.js';
import { refOf, schoolRecord } from '../../rules/references.js';
import { paymentPeriod, withPaymentPeriod } from './paymentTerm.js';
import type { StoreWrite } from '../../rules/storeWrite.js';
import { trimmedText } from '../platform/input.js';

// The school's money desk on the server: other charges billed to a student, payments received
// at the school, expenses, and the summary of income against spending.

const EXPENSES = 'expenses';
/** How money reaches the school; ONLINE also by hand, for a transfer through the provider's page. */
const METHODS = ['CASH', 'CARD', 'BANK_TRANSFER', 'MOBILE_MONEY', 'ONLINE'];
const STATUSES = ['SUCCESSFUL', 'PENDING', 'FAILED'];
const REVERSED = 'REVERSED';
const MIN_REASON = 5;
const CATEGORIES = ['SALARIES', 'UTILITIES', 'MAINTENANCE', 'SUPPLIES', 'TRANSPORT', 'OTHER'];
const MAX_LINES = 100;
const MAX_TEXT = 500;

type Input = Record<string, unknown>;

function shortText(v: unknown, what: string): string | null {
  const value = trimmedText(v);
  if (value.length > MAX_TEXT) throw badInput(`${what} can be at most ${MAX_TEXT} characters.`);
  return value || null;
}

const ABOVE_0 = 'Enter an amount above 0.';

/** An amount the money rules already accepted, kept to the kobo. */
const amountIn = (v: unknown) => roundMoney(v as number);

function textProblem(v: unknown, what: string): Refusal | null {
  if (v !== undefined && v !== null && typeof v !== 'string')
    return refuseInput(`${what} must be text.`);
  return trimmedText(v).length > MAX_TEXT
    ? refuseInput(`${what} can be at most ${MAX_TEXT} characters.`)
    : null;
}

function dateProblem(v: unknown, what: string): Refusal | null {
  if (v === undefined || v === null || v === '') return null;
  const at = typeof v === 'string' ? Date.parse(v) : NaN;
  return Number.isNaN(at) ? refuseInput(`${what} is not a date.`) : null;
}

/** A term or session a money record names: none, or one of the writer's school. */
function periodProblem(attempt: WriteAttempt): Refusal | null {
  for (const [field, store, what] of [
    ['term', 'terms', 'Term'],
    ['session', 'sessions', 'Session'],
  ] as const) {
    const v = attempt.change?.[field];
    if (!writes(attempt, field) || v === null || v === '') continue;
    if (!schoolRecord(attempt.app, attempt.claims.school, store, v))
      return refuseMissing(`${what} not found.`);
  }
  return null;
}

const studentProblem = (attempt: WriteAttempt): Refusal | null =>
  (attempt.action === 'create' || writes(attempt, 'student')) &&
  !schoolRecord(attempt.app, attempt.claims.school, 'students', attempt.change?.student)
    ? refuseMissing('Student not found.')
    : null;

function moneyRefusal(v: unknown, notAbove0: string): Refusal | null {
  const problem = moneyProblem(v, notAbove0);
  return problem ? refuseInput(problem) : null;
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

const linesOf = (v: unknown): Input[] =>
  Array.isArray(v) ? v.map((i) => (i && typeof i === 'object' ? (i as Input) : {})) : [];

/**
 * A bill's lines: an other charge's lines each name what they bill and ask an amount above 0;
 * a term bill's lines (written from the fee structure) may bill 0, never less.
 */
function linesProblem(attempt: WriteAttempt): Refusal | null {
  if (attempt.action !== 'create' && !writes(attempt, 'items')) return null;
  const items = attempt.change?.items;
  if (items !== undefined && items !== null && !Array.isArray(items))
    return refuseInput('Add at least one line item with a description and amount.');
  const lines = linesOf(items);
  if (lines.length > MAX_LINES) return refuseInput(`Keep to at most ${MAX_LINES} lines.`);
  const termBill = trimmedText(afterWrite(attempt).kind) === 'TERM';
  for (const line of lines) {
    if (termBill) {
      const amount = line.amount;
      if (amount === 0) continue;
      const problem = moneyRefusal(amount, `Enter an amount of 0 or more for a bill's line.`);
      if (problem) return problem;
      continue;
    }
    const tooLong = textProblem(line.description, 'A line');
    if (tooLong) return tooLong;
    if (!trimmedText(line.description)) return refuseInput('Every line needs a description.');
    const problem = moneyRefusal(line.amount, ABOVE_0);
    if (problem) return problem;
  }
  if (!lines.length && !termBill)
    return refuseInput('Add at least one line item with a description and amount.');
  return null;
}

/** A bill names a student of the school, sane lines and total, and a real due date. */
export const invoiceWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const total = attempt.change?.totalAmount;
  return (
    studentProblem(attempt) ??
    linesProblem(attempt) ??
    (writes(attempt, 'totalAmount') &&
    (typeof total !== 'number' || !Number.isFinite(total) || total < 0 || total > MAX_AMOUNT)
      ? refuseInput("A bill's total must be an amount from 0 to ₦1,000,000,000.")
      : null) ??
    periodProblem(attempt) ??
    (writes(attempt, 'dueDate') ? dateProblem(attempt.change?.dueDate, 'The due date') : null)
  );
};

function createInvoice(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = inputOf(args, claims);
  enforce(
    invoiceWriteRule,
    writeAttempt(ctx.app, claims, INVOICES, 'create', null, {
      student: (input.student ?? null) as Json,
      items: (input.items ?? []) as Json,
      kind: 'OTHER',
      term: (input.term ?? null) as Json,
      session: (input.session ?? null) as Json,
      dueDate: (input.dueDate ?? null) as Json,
    }),
  );
  const student = ownRecord(ctx, claims.school, 'students', input.student, 'Student');
  const items = linesOf(input.items).map((i) => ({
    description: trimmedText(i.description),
    amount: amountIn(i.amount),
  }));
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

/** Whether another payment of the school (even one since removed) holds the receipt number. */
function receiptTaken(app: App, school: string, receipt: string, self: string | null = null) {
  const wanted = receipt.toUpperCase();
  return app.records
    .list(PAYMENTS, { school, includeDeleted: true })
    .some((p) => p.id !== self && trimmedText(p.data.receiptNumber).toUpperCase() === wanted);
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
  const date = serverNow(app).toISOString();
  const saved = app.writer.create(PAYMENTS, school, {
    ...fields,
    receiptNumber: receipt,
    ...paymentPeriod(app, school, { invoice: invoice?.id ?? null, date }),
    date,
    recordedBy,
  });
  app.writer.notify(school, [PAYMENTS, INVOICES]);
  return saved;
}

type TakenFields = Omit<PaymentFields, 'paymentMethod' | 'status'>;

/**
 * A status a payment moves to: one it may be recorded with, or a reversal of money that was
 * received, which keeps its reason (at least 5 characters) and is final.
 */
function paymentStatusProblem(attempt: WriteAttempt): Refusal | null {
  const { action, before } = attempt;
  const after = afterWrite(attempt);
  const status = after.status;
  if (writes(attempt, 'status')) {
    if (action === 'create' || status !== REVERSED) {
      if (before?.status === REVERSED) return refuseInput('A reversed payment stays reversed.');
      if (typeof status !== 'string' || !STATUSES.includes(status))
        return refuseInput('Unknown payment status.');
      return null;
    }
    if (before?.status !== 'SUCCESSFUL')
      return refuseInput('Only a successful payment can be reversed.');
  } else if (status !== REVERSED || !writes(attempt, 'reversalReason')) return null;
  const reason = after.reversalReason;
  if (typeof reason !== 'string' || reason.trim().length < MIN_REASON)
    return refuseInput(`The reason needs at least ${MIN_REASON} characters.`);
  if (reason.trim().length > MAX_TEXT)
    return refuseInput(`The reason can be at most ${MAX_TEXT} characters.`);
  return null;
}

/** The bill a payment is made on: none, or one of the school billed to the same student. */
function paymentBillProblem(attempt: WriteAttempt): Refusal | null {
  if (!writesAny(attempt, ['invoice', 'student'])) return null;
  const after = afterWrite(attempt);
  if (after.invoice === undefined || after.invoice === null || after.invoice === '') return null;
  const bill = schoolRecord(attempt.app, attempt.claims.school, INVOICES, after.invoice);
  if (!bill) return refuseMissing('Invoice not found.');
  return idOf(bill.data.student) !== refOf(after.student)
    ? refuseInput('This bill is not the student’s.')
    : null;
}

/** A method named by a write is one of the five the school takes money by. */
function methodProblem(attempt: WriteAttempt): Refusal | null {
  const method = attempt.change?.paymentMethod;
  if (!writes(attempt, 'paymentMethod') || method === undefined || method === null) return null;
  return typeof method === 'string' && METHODS.includes(method)
    ? null
    : refuseInput('Choose cash, card, bank transfer, mobile money or online as the method.');
}

function receiptProblem(attempt: WriteAttempt): Refusal | null {
  if (!writes(attempt, 'receiptNumber')) return null;
  const receipt = attempt.change?.receiptNumber;
  const tooLong = textProblem(receipt, 'The receipt number');
  if (tooLong || !trimmedText(receipt)) return tooLong;
  return receiptTaken(attempt.app, attempt.claims.school, trimmedText(receipt), attempt.id)
    ? refuseInput(`Receipt number ${trimmedText(receipt)} is already used.`)
    : null;
}

/**
 * A payment as the school takes it: a status it may be recorded with, a student and bill of
 * the school, a fee type, an amount of real money and a receipt number of its own. Once
 * recorded it is corrected by reversal, never deleted: the money was received.
 */
export const paymentWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete')
    return refuseForbidden('A payment is never deleted: reverse it instead.');
  const creating = attempt.action === 'create';
  const type = attempt.change?.paymentType;
  return (
    paymentStatusProblem(attempt) ??
    studentProblem(attempt) ??
    paymentBillProblem(attempt) ??
    (creating || writes(attempt, 'paymentType')
      ? (textProblem(type, 'The fee type') ??
        (trimmedText(type) ? null : refuseInput('Select a fee type.')))
      : null) ??
    (creating || writes(attempt, 'amount')
      ? moneyRefusal(attempt.change?.amount, ABOVE_0)
      : null) ??
    methodProblem(attempt) ??
    receiptProblem(attempt)
  );
};

/** What a payment taken at the school names: the student, their bill, the amount and type. */
function takenFields(ctx: RequestCtx, school: string, input: Input): TakenFields {
  const student = ownRecord(ctx, school, 'students', input.student, 'Student');
  return {
    student: student.id,
    invoice: optionalOwn(ctx, school, INVOICES, input.invoice, 'Invoice'),
    amount: amountIn(input.amount),
    paymentType: trimmedText(input.paymentType),
    receiptNumber: trimmedText(input.receiptNumber) || null,
  };
}

/** A payment taken at the school, by any of the five methods (ONLINE when paid through the provider's page and recorded by hand). */
function createPayment(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = inputOf(args, claims);
  const method = trimmedText(input.paymentMethod) || 'CASH';
  const status = trimmedText(input.status) || 'SUCCESSFUL';
  enforce(
    paymentWriteRule,
    writeAttempt(ctx.app, claims, PAYMENTS, 'create', null, {
      status,
      paymentMethod: method,
      student: (input.student ?? null) as Json,
      invoice: (input.invoice ?? null) as Json,
      paymentType: (input.paymentType ?? null) as Json,
      amount: (input.amount ?? null) as Json,
      receiptNumber: (input.receiptNumber ?? null) as Json,
    }),
  );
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
  const student = app.records.get('students', trimmedText(body.student));
  if (!student || student.deleted || !student.school) throw new Error('No such student.');
  const school = student.school;
  const invoice = trimmedText(body.invoice)
    ? app.records.get(INVOICES, trimmedText(body.invoice))
    : null;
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
        paymentType: trimmedText(body.paymentType) || 'Tuition',
        paymentMethod: 'ONLINE',
        status: trimmedText(body.status) || 'SUCCESSFUL',
        receiptNumber: null,
        paystackReference: trimmedText(body.reference) || `PSK-${Date.now()}`,
      },
      { id: null, model: 'Parent' },
    ),
  ).data;
}

/** An expense: a known category, an amount of real money, short texts and a real date. */
export const expenseWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return null;
  const creating = attempt.action === 'create';
  const change = attempt.change ?? {};
  const category = change.category;
  if (
    (creating || writes(attempt, 'category')) &&
    !(typeof category === 'string' && CATEGORIES.includes(category))
  )
    return refuseInput('Unknown expense category.');
  return (
    (creating || writes(attempt, 'amount') ? moneyRefusal(change.amount, ABOVE_0) : null) ??
    (writes(attempt, 'description') ? textProblem(change.description, 'The description') : null) ??
    (writes(attempt, 'payee') ? textProblem(change.payee, 'The payee') : null) ??
    (writes(attempt, 'date') ? dateProblem(change.date, 'The date') : null) ??
    periodProblem(attempt)
  );
};

function createExpense(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = inputOf(args, claims);
  const category = trimmedText(input.category) || 'OTHER';
  enforce(
    expenseWriteRule,
    writeAttempt(ctx.app, claims, EXPENSES, 'create', null, {
      category,
      amount: (input.amount ?? null) as Json,
      description: (input.description ?? null) as Json,
      payee: (input.payee ?? null) as Json,
      date: (input.date ?? null) as Json,
      term: (input.term ?? null) as Json,
      session: (input.session ?? null) as Json,
    }),
  );
  const expense = ctx.app.writer.create(EXPENSES, claims.school, {
    amount: amountIn(input.amount),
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
    const at = trimmedText(r.date);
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
  const incomeByType = totalsBy(income, (p) => trimmedText(p.paymentType) || 'TUITION');
  const expensesByCategory = totalsBy(spent, (e) => trimmedText(e.category) || 'OTHER');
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

/**
 * Every pushed write of a payment: a payment settles the bills of its term, so a new one is
 * kept with its term, as the operation keeps it.
 */
export const paymentStoreWrite: StoreWrite = {
  rule: (attempt) => paymentWriteRule(attempt),
  prepare: (call, action, _before, fields) =>
    action === 'create' ? withPaymentPeriod(call.app, call.school, fields) : fields,
};
