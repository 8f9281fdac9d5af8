import { randomBytes } from 'node:crypto';
import type { RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { FieldInfo, RootField, RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireAuth, requireOwnSchool } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { holdsPermission, requirePermission } from '../staff/staffPermission.js';
import { afterWrite, enforce, refuseInput, type WriteRule } from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { trimmedText } from '../platform/input.js';

// The student reads and the entrance-exam access codes of the delegated student screens.
// Staff holding MANAGE_STUDENTS or MANAGE_ADMISSIONS read the whole school's students and
// classes; everyone else reads as before.

type Input = Record<string, unknown>;

export const STUDENT_SCREEN_PERMISSIONS = ['MANAGE_STUDENTS', 'MANAGE_ADMISSIONS'] as const;
const ADMISSIONS = ['MANAGE_ADMISSIONS'] as const;

/**
 * A plain read widened for delegated staff: they read as the school's administrator would.
 * Others get the read as it was.
 */
export function widened(
  generic: RootField<RequestCtx>,
  type: string,
  permissions: readonly string[] = STUDENT_SCREEN_PERMISSIONS,
): RootField<RequestCtx> {
  return {
    type,
    reads: generic.reads,
    resolve: (args, ctx, info) => {
      const claims = requireAuth(ctx);
      if (claims.role !== 'admin' && holdsPermission(ctx, claims, permissions))
        return generic.resolve(args, { ...ctx, claims: { ...claims, role: 'admin' } }, info);
      return generic.resolve(args, ctx, info);
    },
  };
}

/**
 * The students read: `isExternalCandidate` false also means "not marked", so the enrolled
 * students stored without the flag are not left out; the total counts the whole match.
 */
function studentRows(generic: RootField<RequestCtx>): RootField<RequestCtx> {
  const read = widened(generic, 'StudentPage');
  return {
    type: 'StudentPage',
    reads: read.reads,
    resolve: async (args, ctx, info: FieldInfo) => {
      const input = { ...((args.input ?? {}) as Input) };
      if (!('isExternalCandidate' in input) || input.isExternalCandidate === null)
        return read.resolve(args, ctx, info);
      const candidate = input.isExternalCandidate === true;
      delete input.isExternalCandidate;
      const whole = (await read.resolve(
        { ...args, input: { ...input, page: 1, limit: 1000 } },
        ctx,
        info,
      )) as { items: RecordData[] };
      const items = whole.items.filter((s) => (s.isExternalCandidate === true) === candidate);
      return pageOf(items, input);
    },
  };
}

function entranceExamPapers(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ADMISSIONS);
  requireOwnSchool(claims, args.school);
  const records = ctx.app.records;
  const entrance = new Map(
    records
      .list('exams', { school: claims.school })
      .filter((e) => /entrance/i.test(trimmedText(e.data.category) || trimmedText(e.data.type)))
      .map((e) => [e.id, trimmedText(e.data.name)]),
  );
  return records
    .list('exam_types', { school: claims.school })
    .filter((p) => entrance.has(idOf(p.data.exam) ?? ''))
    .map((p) => {
      const exam = entrance.get(idOf(p.data.exam) ?? '') ?? '';
      const paper = trimmedText(p.data.name) || trimmedText(p.data.type);
      return { id: p.id, name: [exam, paper].filter(Boolean).join(' · ') || 'Entrance paper' };
    });
}

function accessCodes(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ADMISSIONS);
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const paper = trimmedText(input.examTypeId);
  const items = ctx.app.records
    .list('exam_access_codes', { school: claims.school })
    .map((r) => r.data)
    .filter((c) => !paper || idOf(c.examType) === paper || c.examTypeId === paper)
    .sort((a, b) => String(b.createdAt ?? '').localeCompare(String(a.createdAt ?? '')));
  return pageOf(items, { limit: input.limit ?? 500, page: input.page });
}

const CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

function newAccessCode(): string {
  const bytes = randomBytes(8);
  return Array.from(bytes, (b) => CODE_ALPHABET[b % CODE_ALPHABET.length]).join('');
}

function makeAccessCodes(args: Input, ctx: RequestCtx) {
  const claims = requirePermission(ctx, ADMISSIONS);
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const paper = ownRecord(ctx, claims.school, 'exam_types', input.examTypeId, 'Exam paper');
  const count = Number(input.count);
  if (!Number.isInteger(count) || count < 1 || count > 500)
    throw badInput('Make between 1 and 500 codes at a time.');
  const maxUses = Number(input.maxUsesPerCode ?? 1);
  if (!Number.isInteger(maxUses) || maxUses < 1)
    throw badInput('Each code needs at least one use.');
  const expiresAt = input.expiresAt ? new Date(String(input.expiresAt)) : null;
  if (expiresAt && Number.isNaN(expiresAt.getTime())) throw badInput('The end date is not a date.');
  // A code names one paper of one school: it is never handed out twice in the school.
  const taken = new Set(
    ctx.app.records
      .list('exam_access_codes', { school: claims.school, includeDeleted: true })
      .map((c) => trimmedText(c.data.code)),
  );
  const freshCode = () => {
    let code = newAccessCode();
    while (taken.has(code)) code = newAccessCode();
    taken.add(code);
    return code;
  };
  const made = [];
  for (let i = 0; i < count; i += 1) {
    const fields: RecordData = {
      code: freshCode(),
      exam: idOf(paper.data.exam),
      examType: paper.id,
      examTypeId: paper.id,
      maxUses,
      usesCount: 0,
      isActive: true,
      expiresAt: expiresAt ? expiresAt.toISOString() : null,
    };
    enforce(accessCodeWriteRule, {
      app: ctx.app,
      claims,
      storage: 'exam_access_codes',
      action: 'create',
      id: null,
      before: null,
      change: fields,
    });
    const rec = ctx.app.writer.create('exam_access_codes', claims.school, fields);
    made.push(rec.data);
  }
  ctx.app.writer.notify(claims.school, ['exam_access_codes']);
  return made;
}

/** The delegated screens' operations over the generic reads they widen. */
export function delegatedStudentFields(reads: RootFields<RequestCtx>): {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} {
  return {
    query: {
      students: studentRows(reads.students),
      // The terminal reports screen picks any class of the school too.
      classSections: widened(reads.classSections, 'ClassSectionPage', [
        ...STUDENT_SCREEN_PERMISSIONS,
        'VIEW_REPORTS',
      ]),
      entranceExamPapers: { type: 'EntranceExamPaper', resolve: entranceExamPapers },
      examAccessCodes: { type: 'ExamAccessCodePage', resolve: accessCodes },
    },
    mutation: {
      generateExamAccessCodes: { type: 'ExamAccessCode', resolve: makeAccessCodes },
    },
  };
}

/**
 * Every write of an exam access code: a code the school has never handed out before (a used or
 * removed code is never given again), at least one use, uses not beyond it, a readable end date.
 */
export const accessCodeWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, id } = attempt;
  if (action === 'delete') return null;
  const after = afterWrite(attempt);
  const create = action === 'create';
  if ((create && after.code !== undefined) || changes(attempt, 'code')) {
    const code = typeof after.code === 'string' ? after.code.trim() : '';
    if (!code) return refuseInput('A code needs its text.');
    const taken = app.records
      .list('exam_access_codes', { school: claims.school, includeDeleted: true })
      .some((c) => c.id !== id && String(c.data.code ?? '').trim() === code);
    if (taken) return refuseInput('This code was already handed out.');
  }
  const maxUses = Number(after.maxUses ?? 1);
  if ((create || changes(attempt, 'maxUses')) && (!Number.isInteger(maxUses) || maxUses < 1))
    return refuseInput('Each code needs at least one use.');
  const uses = Number(after.usesCount ?? 0);
  if (changes(attempt, 'usesCount') && (!Number.isInteger(uses) || uses < 0 || uses > maxUses))
    return refuseInput('A code is used from 0 up to its number of uses.');
  const ends = after.expiresAt;
  if (changes(attempt, 'expiresAt') && ends !== null && Number.isNaN(Date.parse(String(ends))))
    return refuseInput('The end date is not a date.');
  return null;
};
