import type { RequestCtx } from '../../appTypes.js';
import { hashPassword } from '../../auth/password.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { normaliseEmail } from '../../accounts.js';
import type { RecordData } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireRole } from '../platform/guard.js';
import { trimmedText } from '../platform/input.js';

// Parent accounts and the links that let a parent see a student. A parent asks for a link in
// the parents' application (a PENDING link, seeded in tests); the school approves or rejects it,
// or links a parent itself, which is active at once.

type Input = Record<string, unknown>;

export const PARENT_RELATIONSHIPS = ['MOTHER', 'FATHER', 'GUARDIAN', 'OTHER'];
/** A link's life: asked for, then approved or refused. */
export const PARENT_LINK_STATUSES = ['PENDING', 'VERIFIED', 'REJECTED'];
const MIN_PASSWORD = 6;

/** A parent as the school sees it: never the stored password hash. */
function shownParent(data: RecordData): RecordData {
  const { passwordHash: _hash, ...rest } = data;
  return { __typename: 'Parent', ...rest };
}

function parents(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const search = trimmedText(args.search).toLowerCase();
  const status = trimmedText(args.status);
  return ctx.app.records
    .list('parents', { school: claims.school })
    .map((r) => r.data)
    .filter((p) => !status || p.status === status)
    .filter(
      (p) =>
        !search ||
        [p.name, p.email, p.phone].some((v) => trimmedText(v).toLowerCase().includes(search)),
    )
    .map(shownParent);
}

function parentStudentLinks(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const status = trimmedText(args.status);
  const live = (store: string, id: unknown) => {
    const rec = typeof id === 'string' ? ctx.app.records.get(store, id) : null;
    return rec && !rec.deleted ? rec : null;
  };
  return ctx.app.records
    .list('parent_student_links', { school: claims.school })
    .map((r) => r.data)
    .filter((l) => !status || l.status === status)
    .filter((l) => live('students', idOf(l.student)))
    .map((l) => {
      const parent = live('parents', idOf(l.parent));
      return {
        __typename: 'ParentStudentLink',
        ...l,
        parent: parent ? shownParent(parent.data) : { id: idOf(l.parent) },
      };
    });
}

async function createParent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = (args.input ?? {}) as Input;
  const name = trimmedText(input.name);
  const email = normaliseEmail(input.email);
  const password = typeof input.password === 'string' ? input.password : '';
  if (!name) throw badInput("Give the parent's name.");
  if (!email.includes('@')) throw badInput('Give a valid e-mail address.');
  if (password.length < MIN_PASSWORD)
    throw badInput(`The password must be at least ${MIN_PASSWORD} characters.`);
  const taken = ctx.app.records
    .list('parents', { school: null })
    .some((p) => normaliseEmail(p.data.email) === email);
  if (taken) throw badInput('A parent account with this e-mail already exists.');
  const rec = ctx.app.writer.create('parents', claims.school, {
    name,
    email,
    phone: trimmedText(input.phone) || null,
    status: 'ACTIVE',
    passwordHash: await hashPassword(password),
  });
  return shownParent(rec.data);
}

function createParentStudentLink(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const parent = ownRecord(ctx, claims.school, 'parents', args.parentId, 'Parent');
  const student = ownRecord(ctx, claims.school, 'students', args.studentId, 'Student');
  const relationship = trimmedText(args.relationship) || 'GUARDIAN';
  if (!PARENT_RELATIONSHIPS.includes(relationship))
    throw badInput(`The relationship must be one of ${PARENT_RELATIONSHIPS.join(', ')}.`);
  const existing = ctx.app.records
    .list('parent_student_links', { school: claims.school })
    .find(
      (l) =>
        idOf(l.data.parent) === parent.id &&
        idOf(l.data.student) === student.id &&
        l.data.status !== 'REJECTED',
    );
  const now = new Date().toISOString();
  if (existing?.data.status === 'VERIFIED')
    throw badInput('This parent is already linked to this student.');
  const link = existing
    ? ctx.app.writer.update(existing, { status: 'VERIFIED', verifiedAt: now, relationship })
    : ctx.app.writer.create('parent_student_links', claims.school, {
        parent: parent.id,
        student: student.id,
        relationship,
        status: 'VERIFIED',
        verifiedAt: now,
        rejectionReason: null,
      });
  return link.data;
}

function verifyParentStudentLink(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const link = ownRecord(ctx, claims.school, 'parent_student_links', args.linkId, 'Link');
  if (link.data.status !== 'PENDING') throw badInput('Only a pending request can be approved.');
  return ctx.app.writer.update(link, {
    status: 'VERIFIED',
    verifiedAt: new Date().toISOString(),
    rejectionReason: null,
  }).data;
}

function rejectParentStudentLink(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const link = ownRecord(ctx, claims.school, 'parent_student_links', args.linkId, 'Link');
  if (link.data.status !== 'PENDING') throw badInput('Only a pending request can be rejected.');
  return ctx.app.writer.update(link, {
    status: 'REJECTED',
    rejectionReason: trimmedText(args.reason) || null,
  }).data;
}

/** Links of the student, ended when the student leaves the school. */
export function removeStudentLinks(ctx: RequestCtx, school: string, student: string) {
  for (const link of ctx.app.records.list('parent_student_links', { school }))
    if (idOf(link.data.student) === student) ctx.app.writer.remove(link);
}

export const parentFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: {
    parents: { type: 'Parent', resolve: parents },
    parentStudentLinks: { type: 'ParentStudentLink', resolve: parentStudentLinks },
  },
  mutation: {
    createParent: { type: 'Parent', resolve: createParent },
    createParentStudentLink: { type: 'ParentStudentLink', resolve: createParentStudentLink },
    verifyParentStudentLink: { type: 'ParentStudentLink', resolve: verifyParentStudentLink },
    rejectParentStudentLink: { type: 'ParentStudentLink', resolve: rejectParentStudentLink },
  },
};
