import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden, GqlError, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { Json, RecordData, StoredRecord } from '../../records.js';
import { recordOfPeriod } from '../../sync/periodKeys.js';
import { scopeFor, writeCheckFor } from '../../sync/scope.js';
import {
  CONDUCT_LEVELS,
  PERFORMANCE_LEVELS,
  weeklyReportAllows,
  WEEKLY_REPORT_MOVE_RESULT,
} from '@tvh/common/config/weeklyReportStatus';
import { generateForClass } from '../setup/classGeneration.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { buildMidTerm, sentPeriodOf, windowOf } from './midTermBuild.js';
import { pageOf } from '../platform/paging.js';
import {
  deleteRefusal,
  limitedText,
  numberOrNull,
  oneOf,
  teacherReportRefusal,
  textList,
} from './weeklyReports.js';
import {
  enforce,
  refuseForbidden,
  type WriteRule,
  refusalOf,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changedAmong, changes } from '../../rules/fieldChanges.js';
import { objectInput } from '../platform/input.js';

// Mid-term reports: the class and student reads, hand-made reports and their edits, the status
// moves of the weekly reports' status table, parents' comments and the two generators. One
// student keeps one report per term; every change reaches the pulls through the store notice.

type Input = Record<string, unknown>;

const STORE = 'mid_term_reports';
const TYPE = 'MidTermReport';
const HOMEWORK_QUALITIES = ['EXCELLENT', 'GOOD', 'FAIR', 'POOR'];

/** The server's shape: the covered window as one object. */
function typed(record: RecordData) {
  return { ...record, midTermPeriod: sentPeriodOf(record), __typename: TYPE };
}

const notify = (ctx: RequestCtx, school: string) => ctx.app.writer.notify(school, [STORE]);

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

function midTermReports(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const student = idOf(input.student);
  const section = idOf(input.class);
  const term = idOf(input.term);
  if (!student && !section) throw badInput('Name a student or a class.');
  const scope = scopeFor(ctx.app, claims, STORE);
  const records = ctx.app.records
    .list(STORE, { school: claims.school })
    .map((r) => r.data)
    .filter(scope)
    .filter((r) => student === null || idOf(r.student) === student)
    .filter((r) => section === null || idOf(r.class) === section)
    .filter((r) => term === null || idOf(r.term) === term)
    .sort((a, b) => String(b.updatedAt ?? '').localeCompare(String(a.updatedAt ?? '')));
  const page = pageOf(records, input);
  return { ...page, items: page.items.map(typed) };
}

// ---- content checks ----------------------------------------------------------------------

const count = (v: unknown, what: string) => {
  const n = numberOrNull(v, what, 0, 1000);
  if (n !== null && !Number.isInteger(n)) throw badInput(`${what} must be a whole number.`);
  return n;
};

function cassEntries(value: unknown): Json[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw badInput('The CASS scores must be a list.');
  return value.map((v) => {
    const c = objectInput(v);
    return {
      cass: idOf(c.cass),
      name: typeof c.name === 'string' ? c.name : null,
      weight: numberOrNull(c.weight, 'A CASS weight', 0, 100),
      score: numberOrNull(c.score, 'A CASS score', 0, 100),
      recordCount: count(c.recordCount, 'A CASS record count'),
      date: typeof c.date === 'string' ? c.date : null,
    };
  });
}

/** One subject's entry; what an edit leaves out stays as the stored entry has it. */
function subjectEntry(app: App, school: string, value: unknown, stored: Json[]): Json {
  if (!value || typeof value !== 'object' || Array.isArray(value))
    throw badInput('Each subject entry must be an object.');
  const given = value as Input;
  const subject = idOf(given.subject) ?? idOf(given.id);
  const earlier = stored.find(
    (s) => subject !== null && idOf(objectInput(s).subject ?? objectInput(s).id) === subject,
  );
  const e: Input = { ...objectInput(earlier) };
  for (const [k, v] of Object.entries(given)) if (v !== undefined) e[k] = v;
  const homework = objectInput(e.homework);
  const known = subject ? app.records.get('subjects', subject) : null;
  const name =
    (typeof e.subjectName === 'string' && e.subjectName.trim()) ||
    (typeof known?.data.name === 'string' ? known.data.name : '');
  return {
    id: subject,
    subject: known && known.school === school ? subject : null,
    subjectName: name,
    cumulativeAverage: numberOrNull(
      e.cumulativeAverage,
      `${name || 'A subject'}: the average`,
      0,
      100,
    ),
    performance: oneOf(e.performance, PERFORMANCE_LEVELS, 'Performance'),
    trend: typeof e.trend === 'string' ? e.trend : null,
    manualComment: limitedText(e.manualComment, 'A subject comment', 1000),
    autoGeneratedComment: limitedText(e.autoGeneratedComment, 'The automatic comment', 1000),
    assessments: objectInput(e.assessments) as Json,
    homework: {
      totalAssigned: count(homework.totalAssigned, 'Homework assigned'),
      totalSubmitted: count(homework.totalSubmitted, 'Homework submitted'),
      averageScore: numberOrNull(homework.averageScore, 'The homework score', 0, 100),
      completionRate: numberOrNull(homework.completionRate, 'The completion rate', 0, 100),
      quality: oneOf(homework.quality, HOMEWORK_QUALITIES, 'Homework quality'),
    },
    cass: cassEntries(e.cass),
    classComparison: objectInput(e.classComparison) as Json,
    comparedToPreviousTerm: objectInput(e.comparedToPreviousTerm) as Json,
  };
}

function behaviour(value: unknown): RecordData {
  const b = objectInput(value);
  const a = objectInput(b.attendance);
  const days = (v: unknown, what: string) => {
    const n = numberOrNull(v, what, 0, 366);
    if (n !== null && !Number.isInteger(n)) throw badInput(`${what} must be a whole number.`);
    return n ?? 0;
  };
  const attendance = {
    totalDaysPresent: days(a.totalDaysPresent, 'Days present'),
    totalDaysAbsent: days(a.totalDaysAbsent, 'Days absent'),
    totalDaysExcused: days(a.totalDaysExcused, 'Days excused'),
    totalTardiness: days(a.totalTardiness, 'Late days'),
    totalSchoolDays: days(a.totalSchoolDays, 'Total school days'),
    attendanceRate: null as number | null,
  };
  if (attendance.totalDaysPresent > attendance.totalSchoolDays && attendance.totalSchoolDays > 0)
    throw badInput('Days present cannot be more than the total school days.');
  if (attendance.totalSchoolDays > 0)
    attendance.attendanceRate = Math.round(
      (attendance.totalDaysPresent / attendance.totalSchoolDays) * 100,
    );
  return {
    attendance,
    behavioralPoints: numberOrNull(b.behavioralPoints, 'Behaviour points', 0, 100) ?? 100,
    conduct: oneOf(b.conduct, CONDUCT_LEVELS, 'Conduct') ?? 'SATISFACTORY',
    notes: limitedText(b.notes, 'Behaviour notes', 2000) ?? '',
  };
}

function contentOf(app: App, school: string, input: Input, stored: RecordData = {}) {
  const out: RecordData = {};
  if (input.academicProgress !== undefined) {
    if (!Array.isArray(input.academicProgress)) throw badInput('academicProgress must be a list.');
    const earlier = Array.isArray(stored.academicProgress) ? stored.academicProgress : [];
    out.academicProgress = input.academicProgress.map((e) => subjectEntry(app, school, e, earlier));
  }
  if (input.behavioralNotes !== undefined) {
    const earlier = objectInput(stored.behavioralNotes);
    const given = objectInput(input.behavioralNotes);
    const notes = behaviour({
      ...earlier,
      ...given,
      attendance: { ...objectInput(earlier.attendance), ...objectInput(given.attendance) },
    });
    out.behavioralNotes = notes;
    out.attendancePercentage = (objectInput(notes.attendance).attendanceRate as number | null) ?? 0;
  }
  if (input.strengths !== undefined)
    out.strengths = textList(input.strengths, 'the strengths', 500);
  if (input.areasForImprovement !== undefined)
    out.areasForImprovement = textList(input.areasForImprovement, 'the areas for improvement', 500);
  if (input.recommendations !== undefined)
    out.recommendations = textList(input.recommendations, 'the recommendations', 500);
  if (input.teacherComments !== undefined)
    out.teacherComments = limitedText(input.teacherComments, "The teacher's comment", 2000) ?? '';
  return out;
}

const savedStatus = (value: unknown) =>
  oneOf(value, ['DRAFT', 'SUBMITTED'], 'A saved report’s status');

const statusTimes = (status: string | null, now: string): RecordData =>
  status === 'SUBMITTED' ? { submittedAt: now } : {};

const EMPTY_CONTENT: RecordData = {
  academicProgress: [],
  strengths: [],
  areasForImprovement: [],
  recommendations: [],
  academicGoals: [],
  teacherComments: '',
  parentComments: null,
  overallGpa: null,
  overallPerformance: null,
  attendancePercentage: 0,
};

// ---- the write rule ----------------------------------------------------------------------

const REVIEWED_REFUSAL = 'A reviewed report can no longer be changed.';
const CONTENT_FIELDS = [
  'academicProgress',
  'behavioralNotes',
  'strengths',
  'areasForImprovement',
  'recommendations',
  'teacherComments',
];

/**
 * The mid-term report's write rule: the weekly reports' delete guard and teacher limits, a
 * reviewed report's content kept as reviewed (its acknowledgement and the parents' comment still
 * follow), and the edit form's content checks on every field the write changes.
 */
export const midTermReportWriteRule: WriteRule = (attempt) => {
  if (attempt.action === 'delete') return deleteRefusal(attempt);
  const changed = changedAmong(attempt, CONTENT_FIELDS);
  const teacherMove = attempt.claims.role !== 'admin' && changes(attempt, 'status');
  if (attempt.before?.status === 'REVIEWED' && (changed.length || teacherMove))
    return refuseForbidden(REVIEWED_REFUSAL);
  const refusal = teacherReportRefusal(attempt);
  if (refusal) return refusal;
  if (!changed.length) return null;
  const given = Object.fromEntries(changed.map((f) => [f, attempt.change?.[f]]));
  return refusalOf(() =>
    contentOf(attempt.app, attempt.claims.school, given, attempt.before ?? {}),
  );
};

// ---- hand-made reports -------------------------------------------------------------------

function createMidTermReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  requireOwnSchool(claims, input.school);
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.student), 'Student');
  const section = ownRecord(ctx, claims.school, 'class_sections', idOf(input.class), 'Class');
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.term), 'Term');
  const teacher = idOf(input.teacher)
    ? ownRecord(ctx, claims.school, 'teachers', idOf(input.teacher), 'Teacher').id
    : null;
  const status = savedStatus(input.status) ?? 'DRAFT';
  const fields: RecordData = {
    ...EMPTY_CONTENT,
    student: student.id,
    class: section.id,
    teacher,
    term: term.id,
    status,
    isAutoGenerated: false,
    behavioralNotes: behaviour({}),
    ...contentOf(ctx.app, claims.school, input),
    ...statusTimes(status, new Date().toISOString()),
  };
  refuseOutsideReach(ctx, claims, fields);
  enforce(
    midTermReportWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'create', null, input as RecordData),
  );
  if (recordOfPeriod(ctx.app, claims.school, STORE, fields))
    throw new GqlError(
      'CONFLICT',
      'This student already has a mid-term report for this term. Refresh to see it, then edit that one.',
    );
  const saved = ctx.app.writer.create(STORE, claims.school, fields);
  notify(ctx, claims.school);
  return { report: typed(saved.data), message: 'Report saved' };
}

function updateMidTermReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const existing = reportFor(ctx, claims, input.id);
  // The form's save is an edit of the report's content, whatever fields it sends.
  if (existing.data.status === 'REVIEWED') throw forbidden(REVIEWED_REFUSAL);
  enforce(
    midTermReportWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'update', existing, input as RecordData),
  );
  const patch = contentOf(ctx.app, claims.school, input, existing.data);
  const next = savedStatus(input.status);
  if (next) Object.assign(patch, { status: next }, statusTimes(next, new Date().toISOString()));
  refuseOutsideReach(ctx, claims, { ...existing.data, ...patch });
  const saved = ctx.app.writer.update(existing, patch);
  notify(ctx, claims.school);
  return { report: typed(saved.data), message: 'Report saved' };
}

function deleteMidTermReport(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const existing = reportFor(ctx, claims, args.id);
  refuseOutsideReach(ctx, claims, existing.data);
  enforce(midTermReportWriteRule, writeAttempt(ctx.app, claims, STORE, 'delete', existing, null));
  ctx.app.writer.remove(existing);
  notify(ctx, claims.school);
  return { success: true, message: 'Report deleted' };
}

// ---- status moves and parents' comments ---------------------------------------------------

const MOVES = {
  submit: { refusal: 'Only auto-generated or draft reports can be submitted.', at: 'submittedAt' },
  review: { refusal: 'Only submitted reports can be reviewed.', at: 'reviewedAt' },
  acknowledge: { refusal: 'Only reviewed reports can be acknowledged.', at: 'acknowledgedAt' },
} as const;

function statusMove(move: keyof typeof MOVES, roles: ('admin' | 'teacher')[], message: string) {
  return (args: Input, ctx: RequestCtx) => {
    const claims = requireRole(ctx, ...roles);
    const rec = reportFor(ctx, claims, args.id);
    refuseOutsideReach(ctx, claims, rec.data);
    if (!weeklyReportAllows(move, rec.data)) throw badInput(MOVES[move].refusal);
    const now = new Date().toISOString();
    const fields: RecordData = { status: WEEKLY_REPORT_MOVE_RESULT[move], [MOVES[move].at]: now };
    if (move === 'acknowledge') fields.acknowledgedBy = { id: claims.school, model: 'School' };
    enforce(midTermReportWriteRule, writeAttempt(ctx.app, claims, STORE, 'update', rec, fields));
    const saved = ctx.app.writer.update(rec, fields);
    notify(ctx, claims.school);
    return { report: typed(saved.data), message };
  };
}

function addParentComments(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = reportFor(ctx, claims, args.id);
  const comments = limitedText(args.comments, "The parent's comment", 2000) ?? '';
  enforce(
    midTermReportWriteRule,
    writeAttempt(ctx.app, claims, STORE, 'update', rec, { parentComments: comments }),
  );
  const saved = ctx.app.writer.update(rec, { parentComments: comments });
  notify(ctx, claims.school);
  return { report: typed(saved.data), message: 'Comment saved' };
}

// ---- generators --------------------------------------------------------------------------

function sectionFor(ctx: RequestCtx, claims: TokenClaims, id: unknown) {
  const section = ownRecord(ctx, claims.school, 'class_sections', idOf(id), 'Class');
  const why = writeCheckFor(ctx.app, claims, STORE)({ class: section.id });
  if (why) throw forbidden(why);
  return section;
}

interface Target {
  student: StoredRecord;
  section: StoredRecord;
  term: StoredRecord;
  teacher: string;
}

/** The student's report made anew; null when one exists that may not be replaced. */
function generateOne(
  ctx: RequestCtx,
  school: string,
  t: Target,
  input: Input,
  force: boolean,
): RecordData | null {
  const w = windowOf(t.term.data, input.startDate, input.endDate);
  if (!w)
    throw badInput(
      'The term has no dates to take its first half from; give a start and an end date.',
    );
  const key: RecordData = { student: t.student.id, term: t.term.id };
  const existing = recordOfPeriod(ctx.app, school, STORE, key);
  if (existing && !(force && weeklyReportAllows('regenerate', existing.data))) return null;
  const { midTermPeriod: _period, ...built } = buildMidTerm(
    ctx.app,
    school,
    t.student.id,
    t.section,
    t.term,
    w,
  );
  const fields: RecordData = {
    ...key,
    class: t.section.id,
    teacher: t.teacher,
    status: 'AUTO_GENERATED',
    isAutoGenerated: true,
    generatedAt: new Date().toISOString(),
    midtermPeriodStart: w.start,
    midtermPeriodEnd: w.end,
    ...built,
  };
  const saved = existing
    ? ctx.app.writer.update(existing, fields)
    : ctx.app.writer.create(STORE, school, { ...EMPTY_CONTENT, ...fields });
  return saved.data;
}

function teacherOf(ctx: RequestCtx, claims: TokenClaims, section: StoredRecord, given: unknown) {
  const teacher = idOf(given) ?? idOf(section.data.classTeacher);
  if (!teacher)
    throw badInput(
      'This class has no class teacher assigned. Assign one before generating reports.',
    );
  return ownRecord(ctx, claims.school, 'teachers', teacher, 'Teacher').id;
}

function generateClass(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const section = sectionFor(ctx, claims, input.classSectionId);
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.termId), 'Term');
  const teacher = teacherOf(ctx, claims, section, input.teacherId);
  const students = ctx.app.records
    .list('students', { school: claims.school })
    .filter((s) => idOf(s.data.class) === section.id);
  const result = generateForClass(students, (student) =>
    generateOne(
      ctx,
      claims.school,
      { student, section, term, teacher },
      input,
      input.overwrite === true,
    ),
  );
  if (result.generated) notify(ctx, claims.school);
  return result;
}

function generateStudent(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const input = objectInput(args.input);
  const section = sectionFor(ctx, claims, input.classSectionId);
  const student = ownRecord(ctx, claims.school, 'students', idOf(input.studentId), 'Student');
  if (idOf(student.data.class) !== section.id) throw badInput('This student is not in that class.');
  const term = ownRecord(ctx, claims.school, 'terms', idOf(input.termId), 'Term');
  const teacher = teacherOf(ctx, claims, section, input.teacherId);
  const made = generateOne(
    ctx,
    claims.school,
    { student, section, term, teacher },
    input,
    input.force === true,
  );
  if (!made)
    throw badInput(
      'This student already has a mid-term report for this term that can no longer be regenerated.',
    );
  notify(ctx, claims.school);
  return { report: typed(made), message: 'Midterm report generated' };
}

export const midTermReportFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    midTermReports: { type: 'MidTermReportPageResult', resolve: midTermReports },
  },
  mutation: {
    createMidTermReport: { type: 'MidTermReportResult', resolve: createMidTermReport },
    updateMidTermReport: { type: 'MidTermReportResult', resolve: updateMidTermReport },
    deleteMidTermReport: { type: 'DeleteResult', resolve: deleteMidTermReport },
    submitMidTermReport: {
      type: 'MidTermReportResult',
      resolve: statusMove('submit', ['admin', 'teacher'], 'Report submitted'),
    },
    reviewMidTermReport: {
      type: 'MidTermReportResult',
      resolve: statusMove('review', ['admin'], 'Report reviewed'),
    },
    acknowledgeMidTermReport: {
      type: 'MidTermReportResult',
      resolve: statusMove('acknowledge', ['admin'], 'Report acknowledged'),
    },
    addParentCommentsMidTerm: { type: 'MidTermReportResult', resolve: addParentComments },
    autoGenerateClassMidTermReports: { type: 'GeneratorResult', resolve: generateClass },
    autoGenerateStudentMidTermReport: { type: 'MidTermReportResult', resolve: generateStudent },
  },
};
