import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import {
  INVOICES,
  TERM_BILL,
  amountOf,
  billFigures,
  itemsOf,
  optionalDate,
  paidByInvoice,
  roundMoney,
  studentBill,
  termBillOf,
  termsInOrder,
} from './billing.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { currentTermId } from '../students/studentPage.js';
import { requirePermission } from '../staff/staffPermission.js';
import { trimmedText } from '../platform/input.js';

// Each term's fee structure and the students' term bills written from it. Applying the
// structure bills every active student by their class's own list or the defaults; a bill set by
// hand is the school's decision about that student and is left alone until it is reset.

const STRUCTURES = 'fee_structures';
const MAX_LINES = 100;
const MAX_NAME = 120;
const MAX_NOTE = 500;

type Input = Record<string, unknown>;
type Line = { name: string; amount: number };

export const requireFinance = (ctx: RequestCtx) => requirePermission(ctx, ['MANAGE_FINANCES']);

function amountIn(v: unknown, what: string): number {
  if (typeof v !== 'number' || !Number.isFinite(v) || v < 0)
    throw badInput(`Enter an amount of 0 or more for "${what}".`);
  return roundMoney(v);
}

/** Named lines, distinct without regard to capitals; the name as first met is kept. */
function linesOf(v: unknown, nameKey: 'name' | 'description'): Line[] {
  if (v !== undefined && v !== null && !Array.isArray(v)) throw badInput('Send the fee lines.');
  const list = (Array.isArray(v) ? v : []) as Input[];
  if (list.length > MAX_LINES) throw badInput(`Keep to at most ${MAX_LINES} fee lines.`);
  const seen = new Set<string>();
  return list.map((raw) => {
    const name = trimmedText(raw?.[nameKey]);
    if (!name) throw badInput('Every line needs a name.');
    if (name.length > MAX_NAME) throw badInput(`A fee name can be at most ${MAX_NAME} characters.`);
    const key = name.toLowerCase();
    if (seen.has(key)) throw badInput('Two fee lines have the same name.');
    seen.add(key);
    return { name, amount: amountIn(raw?.amount, name) };
  });
}

function structureOf(app: App, school: string, term: string): StoredRecord | null {
  return app.records.list(STRUCTURES, { school }).find((s) => idOf(s.data.term) === term) ?? null;
}

const answerOf = (rec: StoredRecord) => ({
  __typename: 'TermFeeStructure',
  ...rec.data,
  termId: idOf(rec.data.term),
  defaults: rec.data.defaults ?? [],
  classOverrides: rec.data.classOverrides ?? [],
  dueDate: rec.data.dueDate ?? null,
  appliedAt: rec.data.appliedAt ?? null,
  copiedFromTermId: rec.data.copiedFromTermId ?? null,
});

/** A term's structure; its first read starts it from the previous term's, when there is one. */
function feeStructure(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const term = ownRecord(ctx, claims.school, 'terms', args.term, 'Term');
  const own = structureOf(ctx.app, claims.school, term.id);
  if (own) return answerOf(own);
  const order = termsInOrder(ctx.app, claims.school);
  const before = order.slice(0, Math.max(0, order.indexOf(term.id))).reverse();
  const previous = before
    .map((id) => structureOf(ctx.app, claims.school, id))
    .find((s): s is StoredRecord => !!s);
  if (!previous) return null;
  const copy = ctx.app.writer.create(STRUCTURES, claims.school, {
    term: term.id,
    defaults: previous.data.defaults ?? [],
    classOverrides: previous.data.classOverrides ?? [],
    dueDate: null,
    appliedAt: null,
    copiedFromTermId: idOf(previous.data.term),
  });
  return answerOf(copy);
}

interface StudentPlace {
  classId: string | null;
  className: string | null;
  classNum: number | null;
  section: string | null;
}

/** The class a student's section belongs to, as the fee lists and rows name it. */
function placeOf(app: App, student: RecordData): StudentPlace {
  const ref = idOf(student.class);
  const section = ref ? app.records.get('class_sections', ref) : null;
  const classId = section ? idOf(section.data.class) : ref;
  const cls = classId ? app.records.get('classes', classId)?.data : null;
  return {
    classId: cls ? classId : null,
    className: trimmedText(cls?.name) || null,
    classNum: typeof cls?.classNum === 'number' ? cls.classNum : null,
    section: trimmedText(section?.data.section) || null,
  };
}

const isActiveStudent = (s: StoredRecord) =>
  s.data.isActive !== false && (trimmedText(s.data.status) || 'ACTIVE') === 'ACTIVE';

function activeStudents(app: App, school: string): StoredRecord[] {
  return app.records.list('students', { school }).filter(isActiveStudent);
}

const asItems = (lines: Line[]) => lines.map((l) => ({ description: l.name, amount: l.amount }));
const totalOf = (items: { amount: number }[]) =>
  roundMoney(items.reduce((sum, i) => sum + i.amount, 0));

/** The lines a class pays under a structure: its own complete list, else the defaults. */
function linesForClass(structure: RecordData, classId: string | null): Line[] {
  const overrides = Array.isArray(structure.classOverrides)
    ? (structure.classOverrides as Input[])
    : [];
  const own = classId ? overrides.find((o) => idOf(o.classId) === classId) : undefined;
  return (own ? own.items : structure.defaults) as Line[];
}

const sameItems = (a: unknown, b: { description: string; amount: number }[]) =>
  JSON.stringify(itemsOf(a).map((i) => [trimmedText(i.description), amountOf(i.amount)])) ===
  JSON.stringify(b.map((i) => [i.description, i.amount]));

/** What an application writes from: a structure applied twice unchanged writes nothing new. */
const appliedForm = (d: RecordData) =>
  JSON.stringify([d.defaults ?? [], d.classOverrides ?? [], d.dueDate ?? null]);

/**
 * A bill set by hand is reported as left alone when this application would have told it
 * something new: the structure changed since it was last applied, or the bill was set by hand
 * after that. Applying the same structure again reports nothing to do.
 */
function newsFor(bill: StoredRecord, structure: RecordData): boolean {
  const applied = typeof structure.appliedAt === 'string' ? structure.appliedAt : null;
  if (!applied || structure.appliedForm !== appliedForm(structure)) return true;
  const setAt = typeof bill.data.adjustedAt === 'string' ? bill.data.adjustedAt : '';
  return setAt > applied;
}

function applyStructure(ctx: RequestCtx, claims: TokenClaims, structure: StoredRecord) {
  const app = ctx.app;
  const term = String(idOf(structure.data.term));
  const session = idOf(app.records.get('terms', term)?.data.session);
  const counts = { created: 0, updated: 0, adjusted: 0, unchanged: 0 };
  for (const student of activeStudents(app, claims.school)) {
    const items = asItems(linesForClass(structure.data, placeOf(app, student.data).classId));
    const fields = { items, totalAmount: totalOf(items), dueDate: structure.data.dueDate ?? null };
    const bill = termBillOf(app, claims.school, student.id, term);
    if (!bill) {
      if (items.length === 0) {
        counts.unchanged += 1;
        continue;
      }
      app.writer.create(INVOICES, claims.school, {
        student: student.id,
        term,
        session,
        kind: TERM_BILL,
        adjusted: false,
        note: null,
        createdBy: { id: claims.sub, model: claims.role === 'admin' ? 'School' : 'Staff' },
        ...fields,
      });
      counts.created += 1;
    } else if (bill.data.adjusted === true) {
      if (newsFor(bill, structure.data)) counts.adjusted += 1;
      else counts.unchanged += 1;
    } else if (
      sameItems(bill.data.items, items) &&
      bill.data.totalAmount === fields.totalAmount &&
      (bill.data.dueDate ?? null) === fields.dueDate
    )
      counts.unchanged += 1;
    else {
      app.writer.update(bill, fields);
      counts.updated += 1;
    }
  }
  return counts;
}

function saveFeeStructure(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = (args.input ?? {}) as Input;
  const term = ownRecord(ctx, claims.school, 'terms', input.term, 'Term');
  const defaults = linesOf(input.defaults, 'name');
  if (input.classOverrides !== undefined && !Array.isArray(input.classOverrides))
    throw badInput('Send the class fees as a list.');
  const seenClasses = new Set<string>();
  const classOverrides = ((input.classOverrides ?? []) as Input[]).map((o) => {
    const cls = ownRecord(ctx, claims.school, 'classes', o?.classId, 'Class');
    if (seenClasses.has(cls.id)) throw badInput('A class has its own fees twice.');
    seenClasses.add(cls.id);
    return { classId: cls.id, items: linesOf(o?.items, 'name') };
  });
  const fields = { defaults, classOverrides, dueDate: optionalDate(input.dueDate, 'The due date') };
  const existing = structureOf(ctx.app, claims.school, term.id);
  let saved = existing
    ? ctx.app.writer.update(existing, fields)
    : ctx.app.writer.create(STRUCTURES, claims.school, {
        term: term.id,
        appliedAt: null,
        copiedFromTermId: null,
        ...fields,
      });
  let applied = null;
  if (input.apply === true) {
    applied = applyStructure(ctx, claims, saved);
    saved = ctx.app.writer.update(saved, {
      appliedAt: serverNow(ctx.app).toISOString(),
      appliedForm: appliedForm(saved.data),
    });
    ctx.app.writer.notify(claims.school, [INVOICES]);
  }
  return { structure: answerOf(saved), applied };
}

/** Owed on the student's bills of the terms before this one (credits do not count). */
function previousBalances(app: App, school: string, term: string, paid: Map<string, number>) {
  const order = termsInOrder(app, school);
  const earlier = new Set(order.slice(0, Math.max(0, order.indexOf(term))));
  const now = serverNow(app);
  const owed = new Map<string, number>();
  for (const inv of app.records.list(INVOICES, { school })) {
    const invTerm = idOf(inv.data.term);
    const student = idOf(inv.data.student);
    if (!student || !invTerm || !earlier.has(invTerm)) continue;
    const { balance } = billFigures(inv, paid, now);
    if (balance > 0) owed.set(student, roundMoney((owed.get(student) ?? 0) + balance));
  }
  return owed;
}

function termStudentFees(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const app = ctx.app;
  const term = ownRecord(ctx, claims.school, 'terms', args.term, 'Term');
  const paid = paidByInvoice(app, claims.school);
  const previous = previousBalances(app, claims.school, term.id, paid);
  const now = serverNow(app);
  const rows = activeStudents(app, claims.school).map((s) => {
    const place = placeOf(app, s.data);
    const bill = termBillOf(app, claims.school, s.id, term.id);
    const figures = bill ? billFigures(bill, paid, now) : null;
    return {
      __typename: 'TermStudentFees',
      studentId: s.id,
      studentName: `${trimmedText(s.data.firstName)} ${trimmedText(s.data.lastName)}`.trim(),
      studentNumber: trimmedText(s.data.studentId) || null,
      ...place,
      invoiceId: bill?.id ?? null,
      items: bill ? itemsOf(bill.data.items) : [],
      totalAmount: figures?.totalAmount ?? 0,
      amountPaid: figures?.amountPaid ?? 0,
      balance: figures?.balance ?? 0,
      status: figures?.status ?? null,
      adjusted: bill?.data.adjusted === true,
      note: trimmedText(bill?.data.note) || null,
      previousBalance: previous.get(s.id) ?? 0,
    };
  });
  return rows.sort(
    (a, b) =>
      (a.classNum ?? Infinity) - (b.classNum ?? Infinity) ||
      a.studentName.localeCompare(b.studentName),
  );
}

function billAnswer(ctx: RequestCtx, school: string, bill: StoredRecord) {
  const app = ctx.app;
  return studentBill(
    app,
    bill,
    paidByInvoice(app, school),
    serverNow(app),
    currentTermId(app, school),
  );
}

/** The student's bill set by hand: from now on the structure leaves it alone. */
function setStudentTermFees(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const input = (args.input ?? {}) as Input;
  const student = ownRecord(ctx, claims.school, 'students', input.student, 'Student');
  const term = ownRecord(ctx, claims.school, 'terms', input.term, 'Term');
  const items = asItems(linesOf(input.items, 'description'));
  const note = trimmedText(input.note) || null;
  if (note && note.length > MAX_NOTE)
    throw badInput(`A note can be at most ${MAX_NOTE} characters.`);
  const fields = {
    items,
    totalAmount: totalOf(items),
    note,
    adjusted: true,
    adjustedAt: serverNow(ctx.app).toISOString(),
  };
  const existing = termBillOf(ctx.app, claims.school, student.id, term.id);
  const structure = structureOf(ctx.app, claims.school, term.id);
  const bill = existing
    ? ctx.app.writer.update(existing, fields)
    : ctx.app.writer.create(INVOICES, claims.school, {
        student: student.id,
        term: term.id,
        session: idOf(term.data.session),
        kind: TERM_BILL,
        dueDate: structure?.data.dueDate ?? null,
        createdBy: { id: claims.sub, model: claims.role === 'admin' ? 'School' : 'Staff' },
        ...fields,
      });
  ctx.app.writer.notify(claims.school, [INVOICES]);
  return billAnswer(ctx, claims.school, bill);
}

/** Back on the term's structure: the bill takes the class's lines again. */
function resetStudentTermFees(args: Input, ctx: RequestCtx) {
  const claims = requireFinance(ctx);
  const bill = ownRecord(ctx, claims.school, INVOICES, args.invoice, 'Bill');
  const term = idOf(bill.data.term);
  if (!term || bill.data.kind === 'OTHER') throw badInput('Only a term bill has term defaults.');
  if (bill.data.adjusted !== true) throw badInput('This bill already follows the term default.');
  const structure = structureOf(ctx.app, claims.school, term);
  const student = ctx.app.records.get('students', idOf(bill.data.student) ?? '');
  const items = structure
    ? asItems(linesForClass(structure.data, placeOf(ctx.app, student?.data ?? {}).classId))
    : itemsOf(bill.data.items);
  const saved = ctx.app.writer.update(bill, {
    items,
    totalAmount: totalOf(items.map((i) => ({ amount: amountOf(i.amount) }))),
    dueDate: structure?.data.dueDate ?? bill.data.dueDate ?? null,
    adjusted: false,
    adjustedAt: null,
    note: null,
  });
  ctx.app.writer.notify(claims.school, [INVOICES]);
  return billAnswer(ctx, claims.school, saved);
}

export const feeStructureFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    feeStructure: { type: 'TermFeeStructure', resolve: feeStructure },
    termStudentFees: { type: 'TermStudentFees', resolve: termStudentFees },
  },
  mutation: {
    saveFeeStructure: { type: 'SaveFeeStructureResult', resolve: saveFeeStructure },
    setStudentTermFees: { type: 'StudentFeeInvoice', resolve: setStudentTermFees },
    resetStudentTermFees: { type: 'StudentFeeInvoice', resolve: resetStudentTermFees },
  },
};
