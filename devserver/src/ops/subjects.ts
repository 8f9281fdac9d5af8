import type { RequestCtx } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import { badInput } from '../graphql/errors.js';
import type { RootFields } from '../graphql/execute.js';
import type { RecordData, StoredRecord } from '../records.js';
import { adminOf, asObject, liveRecord, removed, text, type Input } from './schoolRecords.js';

// Subjects. Which teacher teaches a subject to which class levels is a subject assignment,
// kept with the staff operations.

export const SUBJECT_CATEGORIES = ['CORE', 'ELECTIVE', 'EXTRACURRICULAR', 'ALL'];
export const SUBJECT_TYPES = ['GENERAL', 'SCIENCE', 'ARTS', 'COMMERCIAL', 'TECHNICAL'];

/** What a subject holds when it was made without a category or a type. */
export const SUBJECT_DEFAULTS = { category: 'ALL', type: 'GENERAL' } as const;

const STORES = ['subjects', 'subject_assignments'];

/** Stores whose records name a subject under `subject`: while any does, it stays. */
const USERS_OF_SUBJECTS = ['grades', 'exam_types', 'timetables'];

const refId = (v: unknown) => text(v) || text(asObject(v).id);

function oneOf(value: unknown, allowed: string[], fallback: string, what: string): string {
  if (value === undefined || value === null || value === '') return fallback;
  const v = String(value).toUpperCase();
  if (!allowed.includes(v)) throw badInput(`${what} must be one of ${allowed.join(', ')}.`);
  return v;
}

function subjectFields(input: Input, existing?: RecordData): RecordData {
  const name = input.name === undefined ? text(existing?.name) : text(input.name);
  if (!name) throw badInput('The subject needs a name.');
  return {
    name,
    category: oneOf(
      input.category,
      SUBJECT_CATEGORIES,
      String(existing?.category ?? SUBJECT_DEFAULTS.category),
      'Category',
    ),
    type: oneOf(input.type, SUBJECT_TYPES, String(existing?.type ?? SUBJECT_DEFAULTS.type), 'Type'),
  };
}

function assignmentsOf(ctx: RequestCtx, claims: TokenClaims, subjectId: string): StoredRecord[] {
  return ctx.app.records
    .list('subject_assignments', { school: claims.school })
    .filter((a) => !a.deleted && refId(a.data.subject) === subjectId);
}

function createSubject(args: Input, ctx: RequestCtx) {
  const input = asObject(args.input);
  const claims = adminOf(ctx, input);
  const saved = ctx.app.writer.create('subjects', claims.school, subjectFields(input));
  ctx.app.writer.notify(claims.school, STORES);
  return saved.data;
}

function updateSubject(args: Input, ctx: RequestCtx) {
  const input = asObject(args.input);
  const claims = adminOf(ctx, input);
  const subject = liveRecord(ctx, claims, 'subjects', input.id, 'Subject');
  const saved = ctx.app.writer.update(subject, subjectFields(input, subject.data));
  ctx.app.writer.notify(claims.school, STORES);
  return saved.data;
}

function deleteSubject(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const subject = liveRecord(ctx, claims, 'subjects', args.id, 'Subject');
  const used = USERS_OF_SUBJECTS.some((store) =>
    ctx.app.records
      .list(store, { school: claims.school })
      .some((r) => !r.deleted && refId(r.data.subject) === subject.id),
  );
  if (used)
    throw badInput('This subject is still used by grades, papers or timetables, so it was kept.');
  for (const a of assignmentsOf(ctx, claims, subject.id)) ctx.app.writer.remove(a);
  ctx.app.writer.remove(subject);
  ctx.app.writer.notify(claims.school, STORES);
  return removed(subject.id, 'Subject removed');
}

function subjectDetail(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  return liveRecord(ctx, claims, 'subjects', args.id, 'Subject').data;
}

export const subjectOperations: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { subject: { type: 'Subject', resolve: subjectDetail } },
  mutation: {
    createSubject: { type: 'Subject', resolve: createSubject },
    updateSubject: { type: 'Subject', resolve: updateSubject },
    deleteSubject: { type: 'DeleteResult', resolve: deleteSubject },
  },
};
