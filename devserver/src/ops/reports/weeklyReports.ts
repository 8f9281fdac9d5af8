import type { RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { scopeFor, writeCheckFor } from '../../sync/scope.js';
import {
  CONDUCT_LEVELS,
  HOMEWORK_QUALITIES,
  PERFORMANCE_LEVELS,
  weeklyReportAllows,
  WEEKLY_REPORT_MOVE_RESULT,
  type WeeklyReportMove,
} from '@tvh/common/config/weeklyReportStatus';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { pageOf } from '../platform/paging.js';
import { dateKey, weekOf } from './weeklyReportWeek.js';
import { recordOfPeriod } from '../../sync/periodKeys.js';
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
import { objectInput, trimmedText } from '../platform/input.js';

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

/** A live report of the caller's school that the caller may reach. */
function reportFor(ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord {
  const rec = ownRecord(ctx, claims.school, STORE, id, 'Report');
  if (!scopeFor(ctx.app, claims, STORE)(rec.data)) throw notFound('Report not found.');
  return rec;
}

function refuseOutsideReach(ctx: RequestCtx, claims: TokenClaims, record: RecordData) {
  const why = writeCheckFor(ctx.app, claims, STORE)(record);
  if (why) throw forbidden(why);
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

export function oneOf(value: unknown, allowed: readonly string[], what: string): string | null {
  if (value === null || value === undefined || value === '') return null;
  if (typeof value !== 'string' || !allowed.includes(value))
    throw badInput(`${what} must be one of ${allowed.join(', ')}.`);
  return value;
}

export function numberOrNull(
  value: unknown,
  what: string,
  min: number,
  max: number,
): number | null {
  if (value === null || value === undefined || value === '') return null;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < min || value > max)
    throw badInput(`${what} must be a number from ${min} to ${max}.`);
  return value;
}

export function textList(value: unknown, what: string, maxLength: number): string[] {
  if (value === null || value === undefined) return [];
  if (!Array.isArray(value)) throw badInput(`${what} must be a list of texts.`);
  const items = value.map(trimmedText).filter(Boolean);
  if (items.some((t) => t.length > maxLength))
    throw badInput(`Each of ${what} can be at most ${maxLength} characters.`);
  return items;
}

export function limitedText(value: unknown, what: string, max: number): string | null {
  if (value === null || value === undefined) return null;
  if (typeof value !== 'string') throw badInput(`${what} must be text.`);
  if (value.length > max) throw badInput(`${what} can be at most ${max} characters.`);
  return value;
}

/**
 * One subject's entry. What an edit leaves out (the homework figures, the automatic comment and
 * the assessments the editors do not show) stays as the stored entry of that subject has it.
 */
function subjectEntry(app: App, school: string, value: unknown, stored: Json[]): Json {
  if (!value || typeof value !== 'object' || Array.isArray(value))
    throw badInput('Each subject entry must be an object.');
  const given = value as Input;
  const subject = idOf(given.subject) ?? idOf(given.id);
  const earlier = stored.find(
    (s) =>
      s &&
      typeof s === 'object' &&
      subject !== null &&
      idOf((s as Input).subject ?? (s as Input).id) === subject,
  ) as Input | undefined;
  const e: Input = { ...(earlier ?? {}) };
  for (const [k, v] of Object.entries(given)) if (v !== undefined) e[k] = v;
  const homework = (e.homework ?? {}) as Input;
  const count = (v: unknown, what: string) => {
    const n = numberOrNull(v, what, 0, 1000);
    if (n !== null && !Number.isInteger(n)) throw badInput(`${what} must be a whole number.`);
    return n;
  };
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
    homework: {
      totalAssigned: count(homework.totalAssigned, 'Homework assigned'),
      totalSubmitted: count(homework.totalSubmitted, 'Homework submitted'),
      averageScore: numberOrNull(homework.averageScore, 'The homework score', 0, 100),
      completionRate: numberOrNull(homework.completionRate, 'The completion rate', 0, 100),
      quality: oneOf(homework.quality, HOMEWORK_QUALITIES, 'Homework quality'),
    },
    assessments: Array.isArray(e.assessments) ? (e.assessments as Json[]) : [],
  };
}

function behaviour(value: unknown): Json {
  const b = (value && typeof value === 'object' ? value : {}) as Input;
  const a = (b.attendance && typeof b.attendance === 'object' ? b.attendance : {}) as Input;
  const days = (v: unknown, what: string) => {
    const n = numberOrNull(v, what, 0, 366);
    if (n !== null && !Number.isInteger(n)) throw badInput(`${what} must be a whole number.`);
    return n ?? 0;
  };
  return {
    attendance: {
      daysPresent: days(a.daysPresent, 'Days present'),
      daysAbsent: days(a.daysAbsent, 'Days absent'),
      daysExcused: days(a.daysExcused, 'Days excused'),
      tardiness: days(a.tardiness, 'Tardiness'),
      totalSchoolDays: days(a.totalSchoolDays, 'Total school days') || 5,
    },
    behavioralPoints: numberOrNull(b.behavioralPoints, 'Behaviour points', 0, 100),
    conduct: oneOf(b.conduct, CONDUCT_LEVELS, 'Conduct') ?? 'SATISFACTORY',
    notes: limitedText(b.notes, 'Behaviour notes', 2000) ?? '',
  };
}

/** The content fields of a create or update input that were given, checked. */
function contentOf(app: App, school: string, input: Input, stored: RecordData = {}): RecordData {
  const out: RecordData = {};
  if (input.academicProgress !== undefined) {
    if (!Array.isArray(input.academicProgress)) throw badInput('academicProgress must be a list.');
    const earlier = Array.isArray(stored.academicProgress) ? stored.academicProgress : [];
    out.academicProgress = input.academicProgress.map((e) => subjectEntry(app, school, e, earlier));
  }
  if (input.behavioralNotes !== undefined) {
    // An edit of the conduct alone keeps the week's attendance figures.
    const earlier = objectInput(stored.behavioralNotes);
    const given = objectInput(input.behavioralNotes);
    const notes = behaviour({
      ...earlier,
      ...given,
      attendance: { ...objectInput(earlier.attendance), ...objectInput(given.attendance) },
    }) as RecordData;
    out.behavioralNotes = notes;
    const a = notes.attendance as Record<string, number>;
    out.attendancePercentage = Math.round((a.daysPresent / Math.max(a.totalSchoolDays, 1)) * 100);
  }
  if (input.strengths !== undefined)
    out.strengths = textList(input.strengths, 'the strengths', 500);
  if (input.areasForImprovement !== undefined)
    out.areasForImprovement = textList(input.areasForImprovement, 'the areas for improvement', 500);
  if (input.teacherComments !== undefined)
    out.teacherComments = limitedText(input.teacherComments, "The teacher's comment", 20000) ?? '';
  if (input.overallPerformance !== undefined)
    out.overallPerformance = oneOf(
      input.overallPerformance,
      PERFORMANCE_LEVELS,
      'Overall performance',
    );
  return out;
}

/** A status a hand edit may set: the class editor's "Save as". */
function savedStatus(value: unknown): string | null {
  return oneOf(value, ['DRAFT', 'SUBMITTED'], 'A saved report’s status');
}

function statusTimes(status: string | null, now: string): RecordData {
  return status === 'SUBMITTED' ? { submittedAt: now } : {};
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
  const refusal = teacherReportRefusal(attempt);
  if (refusal) return refusal;
  const changed = changedAmong(attempt, CONTENT_FIELDS);
  if (!changed.length) return null;
  const given = Object.fromEntries(changed.map((f) => [f, attempt.change?.[f]]));
  return refusalOf(() =>
    contentOf(attempt.app, attempt.claims.school, given, attempt.before ?? {}),
  );
};

// ---- hand-made reports -------------------------------------------------------------------

function createWeeklyReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = (args.input ?? {}) as Input;
  requireOwnSchool(claims, input.school);
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.student), 'Student');
  const section = ownRecord(ctx, claims.school, 'class_sections', idOf(input.class), 'Class');
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.term), 'Term');
  const teacher = idOf(input.teacher)
    ? ownRecord(ctx, claims.school, 'teachers', idOf(input.teacher), 'Teacher').id
    : null;
  const start = dateKey(input.weekStart);
  if (!start) throw badInput('weekStart must be a date.');
  const week = weekOf(start);
  const status = savedStatus(input.status) ?? 'DRAFT';
  const fields: RecordData = {
    student: student.id,
    class: section.id,
    teacher,
    term: term.id,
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
    ...contentOf(ctx.app, claims.school, input),
    ...statusTimes(status, new Date().toISOString()),
  };
  refuseOutsideReach(ctx, claims, fields);
  enforce(
    weeklyReportWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'create', null, input as RecordData),
  );
  if (recordOfPeriod(ctx.app, claims.school, STORE, fields))
    throw badInput(
      'This student already has a report for this week. Refresh to see it, then edit that one.',
    );
  const saved = ctx.app.writer.create(STORE, claims.school, fields);
  notifyReports(ctx, claims.school);
  return typed(saved.data);
}

function updateWeeklyReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = (args.input ?? {}) as Input;
  const existing = reportFor(ctx, claims, input.id);
  enforce(
    weeklyReportWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'update', existing, input as RecordData),
  );
  const patch = contentOf(ctx.app, claims.school, input, existing.data);
  const status = savedStatus(input.status);
  if (status) Object.assign(patch, { status }, statusTimes(status, new Date().toISOString()));
  refuseOutsideReach(ctx, claims, { ...existing.data, ...patch });
  const saved = ctx.app.writer.update(existing, patch);
  notifyReports(ctx, claims.school);
  return typed(saved.data);
}

function deleteWeeklyReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const existing = reportFor(ctx, claims, args.id);
  refuseOutsideReach(ctx, claims, existing.data);
  enforce(weeklyReportWriteRule, writeAttempt(ctx.app, claims, STORE, 'delete', existing, null));
  ctx.app.writer.remove(existing);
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
    const rec = reportFor(ctx, claims, args.id);
    refuseOutsideReach(ctx, claims, rec.data);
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
    weeklyReports: { type: 'WeeklyReportPageResult', resolve: weeklyReports },
    classWeeklyReports: { type: 'WeeklyReportPageResult', resolve: classWeeklyReports },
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
