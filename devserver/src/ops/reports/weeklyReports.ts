import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { scopeFor } from '../../sync/scope.js';
import {
  CONDUCT_LEVELS,
  HOMEWORK_QUALITIES,
  PERFORMANCE_LEVELS,
  weeklyReportAllows,
  WEEKLY_REPORT_MOVE_RESULT,
  type WeeklyReportMove,
} from '@tvh/common/config/weeklyReportStatus';
import { idOf } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { dateKey, weekOf } from './weeklyReportWeek.js';
import type { App } from '../../appTypes.js';
import {
  enforce,
  refuseForbidden,
  refuseInput,
  type WriteAttempt,
  type WriteRule,
  refusalOf,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changedAmong, changes } from '../../rules/fieldChanges.js';
import { trimmedText } from '../platform/input.js';
import { contentRefusal, handMadeReports, reportOwners, savedStatus } from './handMadeReports.js';
import { contentOf, entryOverStored, homeworkOf, type ContentKind } from './reportContent.js';
import { limitedText, numberOrNull, oneOf, schoolDays } from './reportValues.js';

// Weekly reports: the school-wide and class reads, hand-made reports and their edits, and the
// status moves of the shared status table. Every change reaches both roles' pulls through the
// store notice.

type Input = Record<string, unknown>;

export const STORE = 'weekly_reports';
const TYPE = 'WeeklyReport';

export function typed(record: RecordData) {
  return { ...record, __typename: TYPE };
}

export function notifyReports(ctx: RequestCtx, school: string) {
  ctx.app.writer.notify(school, [STORE]);
}

// ---- reads ------------------------------------------------------------------------------

function visibleReports(ctx: RequestCtx, claims: TokenClaims): RecordData[] {
  const scope = scopeFor(ctx.app, claims, STORE);
  return ctx.app.records
    .list(STORE, { school: claims.school })
    .map((r) => r.data)
    .filter(scope);
}

/** Newest change first; reports changed together, latest week first. */
const byUpdatedDesc = (a: RecordData, b: RecordData) =>
  String(b.updatedAt ?? '').localeCompare(String(a.updatedAt ?? '')) ||
  String(b.weekStart ?? '').localeCompare(String(a.weekStart ?? ''));

const EQUAL_FILTERS = ['student', 'class', 'term', 'teacher', 'status'] as const;

/** `weekStart` and `weekEnd` bound the weeks (from and to); the others must match. */
function weeklyReports(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const from = dateKey(input.weekStart);
  const to = dateKey(input.weekEnd);
  const wanted = EQUAL_FILTERS.map((f) => [f, idOf(input[f]) ?? idOf(input[`${f}Id`])] as const);
  const records = visibleReports(ctx, claims)
    .filter((r) => wanted.every(([f, v]) => v === null || idOf(r[f]) === v))
    .filter((r) => from === null || (dateKey(r.weekStart) ?? '') >= from)
    .filter((r) => to === null || (dateKey(r.weekEnd) ?? '') <= to)
    .sort(byUpdatedDesc);
  const page = pageOf(records, input);
  return { ...page, items: page.items.map(typed) };
}

/** One class section's reports of the week holding `weekStart`. */
function classWeeklyReports(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = (args.input ?? {}) as Input;
  const section = idOf(input.class);
  const start = dateKey(input.weekStart);
  if (!section) throw badInput('Name the class section.');
  if (!start) throw badInput('weekStart must be a date.');
  const week = weekOf(start);
  const term = idOf(input.term);
  const records = visibleReports(ctx, claims)
    .filter((r) => idOf(r.class) === section && dateKey(r.weekStart) === week.monday)
    .filter((r) => term === null || idOf(r.term) === term)
    .sort(byUpdatedDesc);
  const page = pageOf(records, input);
  return { ...page, items: page.items.map(typed) };
}

// ---- content checks ----------------------------------------------------------------------

/**
 * One subject's entry. What an edit leaves out (the homework figures, the automatic comment and
 * the assessments the editors do not show) stays as the stored entry of that subject has it.
 */
function subjectEntry(app: App, school: string, value: unknown, stored: Json[]): Json {
  const { subject, e } = entryOverStored(value, stored);
  const name =
    trimmedText(e.subjectName) ||
    (subject ? trimmedText(app.records.get('subjects', subject)?.data.name) : '');
  return {
    id: subject,
    subject: subject && app.records.get('subjects', subject)?.school === school ? subject : null,
    subjectName: name,
    averageGrade: numberOrNull(e.averageGrade, `${name || 'A subject'}: the grade`, 0, 100),
    performance: oneOf(e.performance, PERFORMANCE_LEVELS, 'Performance'),
    autoGeneratedComment: limitedText(e.autoGeneratedComment, 'The automatic comment', 1000),
    manualComment: limitedText(e.manualComment, 'A subject comment', 1000),
    homework: homeworkOf(e.homework, HOMEWORK_QUALITIES),
    assessments: Array.isArray(e.assessments) ? (e.assessments as Json[]) : [],
  };
}

function behaviour(value: unknown): RecordData {
  const b = (value && typeof value === 'object' ? value : {}) as Input;
  const a = (b.attendance && typeof b.attendance === 'object' ? b.attendance : {}) as Input;
  return {
    attendance: {
      daysPresent: schoolDays(a.daysPresent, 'Days present'),
      daysAbsent: schoolDays(a.daysAbsent, 'Days absent'),
      daysExcused: schoolDays(a.daysExcused, 'Days excused'),
      tardiness: schoolDays(a.tardiness, 'Tardiness'),
      totalSchoolDays: schoolDays(a.totalSchoolDays, 'Total school days') || 5,
    },
    behavioralPoints: numberOrNull(b.behavioralPoints, 'Behaviour points', 0, 100),
    conduct: oneOf(b.conduct, CONDUCT_LEVELS, 'Conduct') ?? 'SATISFACTORY',
    notes: limitedText(b.notes, 'Behaviour notes', 2000) ?? '',
  };
}

const WEEKLY_CONTENT: ContentKind = {
  subjectEntry,
  behaviour,
  attendancePercentage(notes) {
    const a = notes.attendance as Record<string, number>;
    return Math.round((a.daysPresent / Math.max(a.totalSchoolDays, 1)) * 100);
  },
  textLists: [
    ['strengths', 'the strengths'],
    ['areasForImprovement', 'the areas for improvement'],
  ],
  teacherCommentLength: 20000,
};

/** The content fields of a create or update input that were given, checked. */
function weeklyContentOf(
  app: App,
  school: string,
  input: Input,
  stored: RecordData = {},
): RecordData {
  const out = contentOf(WEEKLY_CONTENT, app, school, input, stored);
  if (input.overallPerformance !== undefined)
    out.overallPerformance = oneOf(
      input.overallPerformance,
      PERFORMANCE_LEVELS,
      'Overall performance',
    );
  return out;
}

// ---- the write rule ----------------------------------------------------------------------

export const ACKNOWLEDGED_REFUSAL = 'Only the school admin can change an acknowledged report.';
export const DELETE_REFUSAL = 'Only auto-generated or draft reports may be deleted.';
/** The refusal a teacher meets on the administrator's own moves (their operations' role check). */
export const ADMINS_MOVE = 'Your role cannot do this.';
/** Statuses a teacher's save may leave: the class editor's "Save as". */
export const TEACHER_STATUSES = ['DRAFT', 'SUBMITTED'];
/** What only review, acknowledgement and sending write. */
export const ADMIN_REPORT_FIELDS = [
  'reviewedAt',
  'reviewedBy',
  'acknowledgedAt',
  'acknowledgedBy',
  'isSent',
  'isSentAt',
];
const CONTENT_FIELDS = [
  'academicProgress',
  'behavioralNotes',
  'strengths',
  'areasForImprovement',
  'teacherComments',
  'overallPerformance',
];

/**
 * What a teacher may not do to a report of the weekly reports' status table: change one the
 * administrator acknowledged, leave it in a status other than draft or submitted, or write what
 * review, acknowledgement and sending write. Shared with the mid-term reports.
 */
export function teacherReportRefusal(attempt: WriteAttempt) {
  if (attempt.claims.role === 'admin') return null;
  if (attempt.action === 'update' && attempt.before?.status === 'ACKNOWLEDGED')
    return refuseForbidden(ACKNOWLEDGED_REFUSAL);
  const status = attempt.change?.status;
  if (changes(attempt, 'status') && !TEACHER_STATUSES.includes(status as string))
    return refusalOf(() => oneOf(status, TEACHER_STATUSES, 'A saved report’s status'));
  if (changedAmong(attempt, ADMIN_REPORT_FIELDS).length) return refuseForbidden(ADMINS_MOVE);
  return null;
}

/** Only reports no one has handed in yet may be deleted, whoever deletes them. */
export function deleteRefusal(attempt: WriteAttempt) {
  if (attempt.action !== 'delete' || !attempt.before) return null;
  return weeklyReportAllows('delete', attempt.before) ? null : refuseInput(DELETE_REFUSAL);
}

/**
 * The weekly report's write rule: the delete guard, the teacher's limits above, and the content
 * checks of the edit form on every field the write changes.
 */
export const weeklyReportWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return deleteRefusal(attempt);
  return (
    teacherReportRefusal(attempt) ??
    contentRefusal(weeklyContentOf, attempt, changedAmong(attempt, CONTENT_FIELDS))
  );
};

const handMadeWeeklies = handMadeReports(STORE, weeklyReportWriteRule, weeklyContentOf);

// ---- hand-made reports -------------------------------------------------------------------

function createWeeklyReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = (args.input ?? {}) as Input;
  const owners = reportOwners(ctx, claims, input);
  const start = dateKey(input.weekStart);
  if (!start) throw badInput('weekStart must be a date.');
  const week = weekOf(start);
  const status = savedStatus(input.status) ?? 'DRAFT';
  const fields: RecordData = {
    ...owners,
    weekStart: week.monday,
    weekEnd: week.friday,
    status,
    isAutoGenerated: false,
    isSent: false,
    isSentAt: null,
    academicProgress: [],
    behavioralNotes: behaviour({}),
    attendancePercentage: 0,
    overallPerformance: null,
    strengths: [],
    areasForImprovement: [],
    teacherComments: '',
    parentComments: null,
    ...weeklyContentOf(ctx.app, claims.school, input),
  };
  const twin = badInput(
    'This student already has a report for this week. Refresh to see it, then edit that one.',
  );
  const saved = handMadeWeeklies.create(ctx, claims, input, fields, twin);
  notifyReports(ctx, claims.school);
  return typed(saved.data);
}

function updateWeeklyReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = (args.input ?? {}) as Input;
  const existing = handMadeWeeklies.reportFor(ctx, claims, input.id);
  const saved = handMadeWeeklies.save(ctx, claims, existing, input);
  notifyReports(ctx, claims.school);
  return typed(saved.data);
}

function deleteWeeklyReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  handMadeWeeklies.remove(ctx, claims, args.id);
  notifyReports(ctx, claims.school);
  return { success: true, message: 'Report deleted' };
}

// ---- status moves ------------------------------------------------------------------------

const REFUSALS: Record<Exclude<WeeklyReportMove, 'delete' | 'regenerate'>, string> = {
  submit: 'Only auto-generated or draft reports can be submitted.',
  review: 'Only submitted reports can be reviewed.',
  acknowledge: 'Only reviewed reports can be acknowledged.',
  send: 'Only reviewed or acknowledged reports that are not yet sent can be sent.',
};

type StatusMove = keyof typeof REFUSALS;

function moveFields(move: StatusMove, school: string, now: string): RecordData {
  const school_ = { id: school, model: 'School' };
  switch (move) {
    case 'submit':
      return { status: WEEKLY_REPORT_MOVE_RESULT.submit, submittedAt: now };
    case 'review':
      return { status: WEEKLY_REPORT_MOVE_RESULT.review, reviewedAt: now, reviewedBy: school_ };
    case 'acknowledge':
      return {
        status: WEEKLY_REPORT_MOVE_RESULT.acknowledge,
        acknowledgedAt: now,
        acknowledgedBy: school_,
      };
    case 'send':
      return { isSent: true, isSentAt: now };
  }
}

function moved(ctx: RequestCtx, claims: TokenClaims, rec: StoredRecord, move: StatusMove) {
  return ctx.app.writer.update(rec, moveFields(move, claims.school, new Date().toISOString()));
}

function singleMove(move: StatusMove, roles: ('admin' | 'teacher')[]) {
  return (args: Input, ctx: RequestCtx) => {
    const claims = requireRole(ctx, ...roles);
    const rec = handMadeWeeklies.reportFor(ctx, claims, args.id);
    handMadeWeeklies.refuseOutsideReach(ctx, claims, rec.data);
    if (!weeklyReportAllows(move, rec.data)) throw badInput(REFUSALS[move]);
    const fields = moveFields(move, claims.school, new Date().toISOString());
    enforce(weeklyReportWriteRule, writeAttempt(ctx.app, claims, STORE, 'update', rec, fields));
    const saved = ctx.app.writer.update(rec, fields);
    notifyReports(ctx, claims.school);
    return typed(saved.data);
  };
}

/** Moves the reports that may make the move; the answer lists only those. */
function bulkMove(move: StatusMove) {
  return (args: Input, ctx: RequestCtx) => {
    const claims = requireRole(ctx, 'admin');
    if (!Array.isArray(args.ids)) throw badInput('ids must be a list.');
    const out: RecordData[] = [];
    for (const id of new Set(args.ids)) {
      const rec = typeof id === 'string' ? ctx.app.records.get(STORE, id) : null;
      if (!rec || rec.deleted || rec.school !== claims.school) continue;
      if (!weeklyReportAllows(move, rec.data)) continue;
      out.push(typed(moved(ctx, claims, rec, move).data));
    }
    if (out.length) notifyReports(ctx, claims.school);
    return out;
  };
}

export const weeklyReportFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    weeklyReports: { type: 'WeeklyReportPage', resolve: weeklyReports },
    classWeeklyReports: { type: 'WeeklyReportPage', resolve: classWeeklyReports },
  },
  mutation: {
    createWeeklyReport: { type: TYPE, resolve: createWeeklyReport },
    updateWeeklyReport: { type: TYPE, resolve: updateWeeklyReport },
    deleteWeeklyReport: { type: 'DeleteResult', resolve: deleteWeeklyReport },
    submitWeeklyReport: { type: TYPE, resolve: singleMove('submit', ['admin', 'teacher']) },
    reviewWeeklyReport: { type: TYPE, resolve: singleMove('review', ['admin']) },
    acknowledgeWeeklyReport: { type: TYPE, resolve: singleMove('acknowledge', ['admin']) },
    sendWeeklyReport: { type: TYPE, resolve: singleMove('send', ['admin']) },
    bulkReviewWeeklyReports: { type: TYPE, resolve: bulkMove('review') },
    bulkAcknowledgeWeeklyReports: { type: TYPE, resolve: bulkMove('acknowledge') },
    bulkSendWeeklyReports: { type: TYPE, resolve: bulkMove('send') },
  },
};
