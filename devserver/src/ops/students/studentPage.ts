import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { paidByInvoice, roundMoney, studentBill } from '../finance/billing.js';
import { serverNow } from '../platform/serverClock.js';
import { scopeFor } from '../../sync/scope.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { forbidden } from '../../graphql/errors.js';
import { requireRole } from '../platform/guard.js';
import { removeStudentLinks } from '../community/parents.js';
import { trimmedText } from '../platform/input.js';

// What the student page reads and does beyond the register's forms: one student, deletion,
// the family's WhatsApp consents and the student's fees.

type Input = Record<string, unknown>;

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

function student(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const rec = ownRecord(ctx, claims.school, 'students', args.id, 'Student');
  if (!scopeFor(ctx.app, claims, 'students')(rec.data))
    throw forbidden('This student is not in your class.');
  return { behavioralPoints: 100, infractions: [], awards: [], ...rec.data };
}

/** The student leaves the school: their section's list and their parent links let go of them. */
function deleteStudent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, 'students', args.id, 'Student');
  const sectionId = idOf(rec.data.class);
  const section = sectionId ? ctx.app.records.get('class_sections', sectionId) : null;
  if (section && !section.deleted) {
    const kept = (Array.isArray(section.data.students) ? section.data.students : [])
      .map(idOf)
      .filter((id) => id && id !== rec.id) as string[];
    ctx.app.writer.update(section, { students: kept });
  }
  removeStudentLinks(ctx, claims.school, rec.id);
  ctx.app.writer.remove(rec);
  ctx.app.writer.notify(claims.school, ['students', 'class_sections']);
  return { success: true, message: 'Student deleted.', id: rec.id };
}

const digits = (phone: unknown) => trimmedText(phone).replace(/\D/g, '');

/** Every number of the student's family: the guardians' and the linked parents'. */
function familyNumbers(ctx: RequestCtx, school: string, rec: StoredRecord) {
  const numbers = new Map<string, string>();
  const guardians = Array.isArray(rec.data.guardians) ? rec.data.guardians : [];
  for (const g of guardians) {
    if (!g || typeof g !== 'object' || Array.isArray(g)) continue;
    const phone = digits(g.phone);
    if (phone && !numbers.has(phone)) numbers.set(phone, trimmedText(g.name));
  }
  for (const link of ctx.app.records.list('parent_student_links', { school })) {
    if (idOf(link.data.student) !== rec.id || link.data.status !== 'VERIFIED') continue;
    const parent = ctx.app.records.get('parents', idOf(link.data.parent) ?? '');
    const phone = digits(parent?.data.phone);
    if (phone && !numbers.has(phone)) numbers.set(phone, trimmedText(parent?.data.name));
  }
  return numbers;
}

function consentsOf(ctx: RequestCtx, school: string, rec: StoredRecord) {
  const stored = ctx.app.records
    .list('whatsapp_consents', { school })
    .filter((c) => idOf(c.data.student) === rec.id);
  return [...familyNumbers(ctx, school, rec)].map(([phone, name]) => {
    const consent = stored.find((c) => c.data.phone === phone)?.data;
    return {
      __typename: 'WhatsAppConsent',
      phone,
      name: name || null,
      status: consent?.status ?? null,
      source: consent?.source ?? null,
    };
  });
}

function whatsAppConsents(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, 'students', args.studentId, 'Student');
  return consentsOf(ctx, claims.school, rec);
}

/**
 * Records one family number's consent as the school's; a parent's own choice (in the parent app
 * or a STOP reply) is theirs to change. Answers whether it was recorded.
 */
function recordConsent(
  ctx: RequestCtx,
  school: string,
  rec: StoredRecord,
  phone: string,
  consented: boolean,
): boolean {
  const existing = ctx.app.records
    .list('whatsapp_consents', { school })
    .find((c) => idOf(c.data.student) === rec.id && c.data.phone === phone);
  const source = existing?.data.source;
  if (source === 'PARENT_APP' || source === 'INBOUND_STOP') return false;
  const fields: RecordData = {
    student: rec.id,
    phone,
    status: consented ? 'OPTED_IN' : 'OPTED_OUT',
    source: 'ADMIN_RECORDED',
  };
  if (existing) ctx.app.writer.update(existing, fields);
  else ctx.app.writer.create('whatsapp_consents', school, fields);
  return true;
}

/** Every family number of the student, as far as the school may record it; answers how many. */
export function recordFamilyConsents(
  ctx: RequestCtx,
  school: string,
  rec: StoredRecord,
  consented: boolean,
): number {
  let recorded = 0;
  for (const phone of familyNumbers(ctx, school, rec).keys())
    if (recordConsent(ctx, school, rec, phone, consented)) recorded += 1;
  return recorded;
}

function recordWhatsAppConsent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = ownRecord(ctx, claims.school, 'students', args.studentId, 'Student');
  const phone = digits(args.phone);
  if (!familyNumbers(ctx, claims.school, rec).has(phone))
    throw badInput("This number is not one of the student's family numbers.");
  if (typeof args.consented !== 'boolean') throw badInput('Say whether they agreed.');
  if (!recordConsent(ctx, claims.school, rec, phone, args.consented))
    throw badInput('Only the parent can change this.');
  return consentsOf(ctx, claims.school, rec);
}

/** The school's current term: the session's `currentTerm` index into its terms. */
export function currentTermId(app: App, school: string): string | null {
  const record = app.records.get('schools', school)?.data ?? {};
  const sessionId = idOf(record.sessionId ?? record.session);
  const session = sessionId ? app.records.get('sessions', sessionId)?.data : null;
  const terms = Array.isArray(session?.terms) ? session.terms.map(idOf) : [];
  const index = typeof session?.currentTerm === 'number' ? session.currentTerm : 0;
  return terms[index] ?? null;
}

/** Bills from the school's invoices and payments of the student, with the totals. */
function studentFees(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const app = ctx.app;
  const rec = ownRecord(ctx, claims.school, 'students', args.studentId, 'Student');
  const current = currentTermId(app, claims.school);
  const paid = paidByInvoice(app, claims.school);
  const now = serverNow(app);
  const ofStudent = (store: string) =>
    app.records
      .list(store, { school: claims.school })
      .filter((r) => idOf(r.data.student) === rec.id);
  const invoices = ofStudent('invoices').map((inv) => studentBill(app, inv, paid, now, current));
  const payments = ofStudent('payments').map((p) => ({
    __typename: 'StudentPayment',
    ...p.data,
    status: trimmedText(p.data.status) || null,
    termNames: Array.isArray(p.data.termNames) ? p.data.termNames : [],
    amount: num(p.data.amount),
  }));
  // What is owed adds up the bills still owing; a credit on one bill is shown on that bill.
  const owed = (list: typeof invoices) =>
    roundMoney(list.reduce((sum, i) => sum + Math.max(0, i.balance), 0));
  return {
    studentId: rec.id,
    studentName: `${trimmedText(rec.data.firstName)} ${trimmedText(rec.data.lastName)}`.trim(),
    currentTermId: current,
    totalOutstanding: owed(invoices),
    previousBalance: owed(invoices.filter((i) => !i.isCurrentTerm)),
    currentTermBalance: owed(invoices.filter((i) => i.isCurrentTerm)),
    totalPaid: roundMoney(
      payments.filter((p) => p.status === 'SUCCESSFUL').reduce((sum, p) => sum + p.amount, 0),
    ),
    invoices,
    payments,
  };
}

export const studentPageFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    student: { type: 'Student', resolve: student },
    whatsAppConsents: { type: 'WhatsAppConsent', resolve: whatsAppConsents },
    studentFees: { type: 'StudentFees', resolve: studentFees },
  },
  mutation: {
    deleteStudent: { type: 'DeleteResult', resolve: deleteStudent },
    recordWhatsAppConsent: { type: 'WhatsAppConsent', resolve: recordWhatsAppConsent },
  },
};
