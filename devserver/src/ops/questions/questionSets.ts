import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, GqlError } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { withDerivedFields } from '../../sync/derived.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { blockingFindingsOf, recordOverride } from './assessmentChecks.js';
import { idOf, type Input, liveRecord, removed } from '../platform/schoolRecords.js';
import { enforce, refuseInput, type WriteRule, writeAttempt } from '../../rules/writeRule.js';
import { changes, statusOf } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';

// Question sets as their writers save them and the administrator approves them. A teacher
// reaches only their own sets; a set written by the administrator names no teacher.

const STORES = ['questions'];

export const APPROVAL_ONLY = 'Only the approval of a set can approve or disapprove it.';
export const BLOCKED_APPROVAL =
  'This question paper has problems that would mark students wrongly.';
const DECISIONS = ['APPROVED', 'DISAPPROVED'];

const OVERRIDE_MIN = 5;
const OVERRIDE_MAX = 1000;

function writerOf(ctx: RequestCtx, input: Input = {}): TokenClaims {
  const claims = requireRole(ctx, 'admin', 'teacher');
  requireOwnSchool(claims, input.school);
  return claims;
}

/** A set of the caller's school that the caller may reach: a teacher's own, or any for the admin. */
function reachableSet(ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord {
  const set = liveRecord(ctx, claims, 'questions', id, 'Question');
  if (claims.role === 'teacher' && idOf(set.data.teacher) !== claims.sub)
    throw forbidden('This question set belongs to another teacher.');
  return set;
}

/** A reference the set may hold: empty, or a live record of the caller's school. */
function reference(ctx: RequestCtx, claims: TokenClaims, store: string, v: unknown, what: string) {
  const id = trimmedText(v) || trimmedText(objectInput(v).id);
  if (!id) return null;
  return liveRecord(ctx, claims, store, id, what).id;
}

/**
 * The status a write may leave: a draft stays a draft; anything sent for review waits as
 * PENDING. Approval is not a writer's to give: an approved set keeps its status when the
 * administrator corrects it, and a disapproved set that is saved again goes back for review.
 */
function writtenStatus(sent: unknown, existing: RecordData | null, role: string): string {
  const status = trimmedText(sent).toUpperCase() || 'DRAFT';
  if (status === 'DRAFT') return 'DRAFT';
  if (status === 'SUBMITTED' || status === 'PENDING') return 'PENDING';
  if (status === 'APPROVED' && existing?.status === 'APPROVED' && role === 'admin')
    return 'APPROVED';
  if (status === 'DISAPPROVED' && existing?.status === 'DISAPPROVED') return 'PENDING';
  if (status === 'APPROVED' || status === 'DISAPPROVED') throw badInput(APPROVAL_ONLY);
  throw badInput('Save the question set as Draft or Submitted.');
}

function classLevel(v: unknown): number | null {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  if (!Number.isInteger(n) || n < 0) throw badInput('The class must be a class level.');
  return n;
}

function numberOr(v: unknown, fallback: number): number {
  const n = Number(v);
  return v === null || v === undefined || v === '' || !Number.isFinite(n) ? fallback : n;
}

function setFields(
  ctx: RequestCtx,
  claims: TokenClaims,
  input: Input,
  existing: RecordData | null,
): RecordData {
  if (input.sections !== undefined && input.sections !== null && !Array.isArray(input.sections))
    throw badInput('The sections must be a list.');
  // The input takes any JSON for a section (a lone value arrives as a list of one): a section is
  // an object of its own, and a paper of other values could not be scored.
  if (
    Array.isArray(input.sections) &&
    !input.sections.every((v) => v && typeof v === 'object' && !Array.isArray(v))
  )
    throw badInput('Each section must be an object: its name, type and questions.');
  return {
    exam: reference(ctx, claims, 'exams', input.exam, 'Assessment'),
    examType: reference(ctx, claims, 'exam_types', input.examType, 'Exam paper'),
    subject: reference(ctx, claims, 'subjects', input.subject, 'Subject'),
    classNum: classLevel(input.class),
    paper: trimmedText(input.paper) || 'GENERAL_PAPER',
    instructions: typeof input.instructions === 'string' ? input.instructions : '',
    status: writtenStatus(input.status, existing, claims.role),
    sections: Array.isArray(input.sections) ? input.sections : (existing?.sections ?? []),
    totalPoints: numberOr(input.totalPoints, 0),
    totalQuestions: numberOr(input.totalQuestions, 0),
  };
}

/** The teacher a new set names: the signed-in teacher, never a colleague. */
function ownerOf(claims: TokenClaims, input: Input): string | null {
  if (claims.role !== 'teacher') return null;
  const named = trimmedText(input.teacher) || trimmedText(objectInput(input.teacher).id);
  if (named && named !== claims.sub)
    throw forbidden('A teacher writes question sets as themselves.');
  return claims.sub;
}

function createQuestion(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = writerOf(ctx, input);
  const fields = setFields(ctx, claims, input, null);
  const teacher = ownerOf(claims, input);
  enforce(questionWriteRule, writeAttempt(ctx.app, claims, 'questions', 'create', null, fields));
  const saved = ctx.app.writer.create('questions', claims.school, {
    ...fields,
    ...(teacher ? { teacher } : {}),
    comments: [],
    createdBy: claims.sub,
  });
  ctx.app.writer.notify(claims.school, STORES);
  return answered(ctx, claims.school, saved);
}

function modifyQuestion(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = writerOf(ctx, input);
  const set = reachableSet(ctx, claims, input.id);
  ownerOf(claims, input);
  const fields = setFields(ctx, claims, input, set.data);
  enforce(questionWriteRule, writeAttempt(ctx.app, claims, 'questions', 'update', set, fields));
  const saved = ctx.app.writer.update(set, fields);
  ctx.app.writer.notify(claims.school, STORES);
  return answered(ctx, claims.school, saved);
}

/** The set as every answer carries it, with the counts the server works out. */
const answered = (ctx: RequestCtx, school: string, set: StoredRecord) =>
  withDerivedFields(ctx.app, 'questions', school, [set.data])[0];

/** Grade records of the set: its marked scripts. */
function gradesOf(ctx: RequestCtx, school: string, setId: string): StoredRecord[] {
  return ctx.app.records
    .list('grade_records', { school })
    .filter((g) => !g.deleted && idOf(g.data.question) === setId);
}

function overrideReasonOf(input: Input): string | null {
  if (input.overrideReason === undefined || input.overrideReason === null) return null;
  const reason = trimmedText(input.overrideReason);
  if (reason.length < OVERRIDE_MIN || reason.length > OVERRIDE_MAX)
    throw badInput(
      `The reason for going ahead must be ${OVERRIDE_MIN} to ${OVERRIDE_MAX} characters.`,
    );
  return reason;
}

function changeQuestionStatus(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = requireRole(ctx, 'admin');
  const set = liveRecord(ctx, claims, 'questions', input.id, 'Question');
  return decideSetStatus(ctx, claims, set, { ...input, comment: input.reason });
}

/**
 * The administrator's approval or disapproval of a set, with the comment kept on a
 * disapproval; a set whose paper checks found blocking problems is approved only with a reason.
 */
export function decideSetStatus(
  ctx: RequestCtx,
  claims: TokenClaims,
  set: StoredRecord,
  input: Input,
) {
  const status = trimmedText(input.status).toUpperCase();
  if (status !== 'APPROVED' && status !== 'DISAPPROVED')
    throw badInput('A question set is approved or disapproved.');
  const override = overrideReasonOf(input);
  const patch: RecordData = { status };
  if (status === 'DISAPPROVED') {
    const comment = trimmedText(input.comment);
    const comments = Array.isArray(set.data.comments) ? set.data.comments : [];
    patch.comments = [...comments, { comment, date: new Date().toISOString() }];
  }
  // A decision is taken afresh, also on a set already in that state.
  const undecided = { ...set, data: { ...set.data, status: null } };
  const refusal = questionWriteRule(
    writeAttempt(ctx.app, claims, 'questions', 'update', undecided, patch),
  );
  if (refusal?.message === BLOCKED_APPROVAL) {
    // The administrator may go ahead over blocking findings with a reason, which is kept.
    if (!override)
      throw new GqlError('BAD_USER_INPUT', BLOCKED_APPROVAL, {
        reason: 'ASSESSMENT_CHECKS',
        findings: blockingFindingsOf(ctx.app, claims.school, set.id).map((f) => f.title),
      });
    recordOverride(ctx.app, claims, set.id, override);
  } else if (refusal) throw new GqlError(refusal.code, refusal.message);
  const saved = ctx.app.writer.update(set, patch);
  ctx.app.writer.notify(claims.school, STORES);
  return answered(ctx, claims.school, saved);
}

function questionDelete(args: Input, ctx: RequestCtx) {
  const claims = writerOf(ctx);
  const set = reachableSet(ctx, claims, args.id);
  for (const grade of gradesOf(ctx, claims.school, set.id)) ctx.app.writer.remove(grade);
  ctx.app.writer.remove(set);
  ctx.app.writer.notify(claims.school, [...STORES, 'grade_records']);
  return removed(set.id, 'Question deleted');
}

function question(args: Input, ctx: RequestCtx) {
  const claims = writerOf(ctx);
  const set = reachableSet(ctx, claims, args.id);
  return {
    ...answered(ctx, claims.school, set),
    grades: gradesOf(ctx, claims.school, set.id).map((g) => g.data),
  };
}

export const questionSetFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { question: { type: 'Question', resolve: question } },
  mutation: {
    createQuestion: { type: 'Question', resolve: createQuestion },
    modifyQuestion: { type: 'Question', resolve: modifyQuestion },
    changeQuestionStatus: { type: 'Question', resolve: changeQuestionStatus },
    questionDelete: { type: 'DeleteResult', resolve: questionDelete },
  },
};

/**
 * Every write of a question set: approval and disapproval are the administrator's decision,
 * never a writer's save (a teacher's push of APPROVED included); a set with marked scripts is
 * not disapproved, and one whose paper checks found blocking problems is not approved as it is.
 */
export const questionWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete' || !changes(attempt, 'status')) return null;
  const status = statusOf(attempt.change?.status);
  if (status === statusOf(attempt.before?.status) || !DECISIONS.includes(status)) return null;
  if (attempt.claims.role !== 'admin') return refuseInput(APPROVAL_ONLY);
  if (!attempt.id) return refuseInput(APPROVAL_ONLY);
  const { app, claims, id } = attempt;
  if (status === 'DISAPPROVED') {
    const marked = app.records
      .list('grade_records', { school: claims.school })
      .some((g) => !g.deleted && idOf(g.data.question) === id);
    return marked ? refuseInput('Question has responses') : null;
  }
  return blockingFindingsOf(app, claims.school, id).length ? refuseInput(BLOCKED_APPROVAL) : null;
};
