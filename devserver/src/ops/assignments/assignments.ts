import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { sectionInScope } from '../../sync/scope.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { serverNow } from '../platform/serverClock.js';
import { idOf, type Input, liveRecord, removed } from '../platform/schoolRecords.js';
import {
  afterWrite,
  enforce,
  refuseForbidden,
  refuseInput,
  type Refusal,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changes } from '../../rules/fieldChanges.js';
import { refIn } from '../../rules/references.js';
import { withoutTags } from '../../richText.js';
import { jsonList, objectInput, trimmedText } from '../platform/input.js';
import { pageSizeFrom } from '../../graphql/pageSize.js';
import { commitUpdate, WriteCall, type StoreWrite } from '../../rules/storeWrite.js';
import {
  DEFAULT_POINTS,
  gradeEntriesRefusal,
  settledGrades,
  studentOfEntry,
  takesSubjectOf,
  writeGradeRecords,
} from './assignmentGrades.js';

// Work a teacher sets one class section: the record, its questions, its students'
// submissions and the grades given. A teacher reaches only the classes and subjects they
// teach; the administrator reaches every assignment of the school.

const STORE = 'assignments';

const TYPES = ['HOMEWORK', 'MCQ', 'ESSAY', 'ACTIVITY', 'FILEUPLOAD', 'PROJECT'];
const SAVED_STATUSES = ['DRAFT', 'PUBLISHED'];
const QUESTION_TYPES = ['MCQ', 'ESSAY', 'SHORT_ANSWER', 'TRUE_FALSE'];
const DIFFICULTIES = ['EASY', 'MEDIUM', 'HARD'];
const QUESTION_MAX = 3000;
const OPTION_MAX = 500;
const EXPLANATION_MAX = 1000;
const COMMENT_MAX = 2000;
const DAY_MS = 86_400_000;

const objectOf = (v: unknown): RecordData => objectInput(v) as RecordData;
const upper = (v: unknown) => trimmedText(v).toUpperCase();

function writerOf(ctx: RequestCtx, input: Input = {}): TokenClaims {
  const claims = requireRole(ctx, 'admin', 'teacher');
  requireOwnSchool(claims, input.school);
  return claims;
}

/** The subject ids a teacher teaches: their record's `subjects` and their subject assignments. */
function teacherSubjects(app: App, claims: TokenClaims): Set<string> {
  const teacher = app.records.get('teachers', claims.sub)?.data ?? {};
  const ids = new Set<string>();
  for (const entry of jsonList(teacher.subjects)) {
    const id = idOf(objectInput(entry).subject) ?? idOf(entry);
    if (id) ids.add(id);
  }
  for (const held of app.records.list('subject_assignments', { school: claims.school })) {
    const id = idOf(held.data.subject);
    if (!held.deleted && id && idOf(held.data.teacher) === claims.sub) ids.add(id);
  }
  return ids;
}

/** Why a teacher may not hold an assignment whose class or subject is not theirs. */
function teachingRefusal(app: App, claims: TokenClaims, data: RecordData): Refusal | null {
  if (claims.role !== 'teacher') return null;
  const section = refIn(data, 'class', 'classId', 'classSection');
  const subject = refIn(data, 'subject', 'subjectId');
  if (section && !sectionInScope(app, claims, section))
    return refuseForbidden('This assignment is for a class you do not teach.');
  if (subject && !teacherSubjects(app, claims).has(subject))
    return refuseForbidden('This assignment is for a subject you do not teach.');
  if (!section && refIn(data, 'teacher', 'teacherId') !== claims.sub)
    return refuseForbidden('This assignment belongs to another teacher.');
  return null;
}

/** Refuses a teacher an assignment whose class or subject is not theirs. */
function requireTeaches(app: App, claims: TokenClaims, data: RecordData): void {
  const refusal = teachingRefusal(app, claims, data);
  if (refusal) throw forbidden(refusal.message);
}

function reachable(ctx: RequestCtx, claims: TokenClaims, id: unknown): StoredRecord {
  const rec = liveRecord(ctx, claims, STORE, id, 'Assignment');
  requireTeaches(ctx.app, claims, rec.data);
  return rec;
}

/** A reference the assignment may hold: empty, or a live record of the caller's school. */
function reference(ctx: RequestCtx, claims: TokenClaims, store: string, v: unknown, what: string) {
  const id = trimmedText(v) || trimmedText(objectInput(v).id);
  if (!id) return null;
  return liveRecord(ctx, claims, store, id, what).id;
}

/** An ISO time of a date text or millisecond count; null for none; refused when unreadable. */
function timeOf(v: unknown, what: string): string | null {
  if (v === null || v === undefined || v === '') return null;
  const raw = typeof v === 'string' && /^\d+$/.test(v.trim()) ? Number(v) : v;
  if (typeof raw !== 'string' && typeof raw !== 'number') throw badInput(`${what} is not a date.`);
  const at = new Date(raw);
  if (Number.isNaN(at.getTime())) throw badInput(`${what} is not a date.`);
  return at.toISOString();
}

function weekOf(v: unknown): number | null {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  if (!Number.isInteger(n) || n < 1 || n > 20) throw badInput('The week must be 1 to 20.');
  return n;
}

function pointsOf(v: unknown): number | null {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  if (!Number.isFinite(n) || n < 0) throw badInput('Total points must be 0 or more.');
  return n;
}

function instructionsOf(v: unknown): string[] {
  if (typeof v === 'string') return instructionsOf(v.split('\n'));
  return jsonList(v)
    .map(trimmedText)
    .filter((line) => line !== '');
}

function resourcesOf(v: unknown): RecordData[] {
  return jsonList(v).map((raw) => {
    const r = objectInput(raw);
    const url = trimmedText(r.url);
    if (!url) throw badInput('A resource needs a URL.');
    const size = Number(r.size);
    return {
      name: trimmedText(r.name) || url,
      url,
      mimeType: trimmedText(r.mimeType) || null,
      size: Number.isFinite(size) && size >= 0 ? size : null,
    };
  });
}

const plainLength = (html: string) => withoutTags(html, '').trim().length;

function questionOf(raw: unknown, n: number): RecordData {
  const q = objectInput(raw);
  const where = `Question ${n}`;
  const question = typeof q.question === 'string' ? q.question : '';
  if (plainLength(question) < 3)
    throw badInput(`${where}: the question must be at least 3 characters.`);
  if (question.length > QUESTION_MAX)
    throw badInput(`${where}: the question must be at most ${QUESTION_MAX} characters.`);
  const questionType = upper(q.questionType) || 'MCQ';
  if (!QUESTION_TYPES.includes(questionType)) throw badInput(`${where}: unknown question type.`);
  const difficulty = upper(q.difficulty) || 'EASY';
  if (!DIFFICULTIES.includes(difficulty)) throw badInput(`${where}: unknown difficulty.`);
  const points = Number(q.points ?? 1);
  if (!Number.isFinite(points) || points < 1)
    throw badInput(`${where}: points must be at least 1.`);
  const options = jsonList(q.options).map((o) => {
    const option = typeof o === 'string' ? o : trimmedText(objectInput(o).option);
    if (option.length > OPTION_MAX)
      throw badInput(`${where}: an option must be at most ${OPTION_MAX} characters.`);
    const image = trimmedText(objectInput(o).image);
    const written: RecordData = image ? { option, image } : { option };
    return written;
  });
  const explanation = typeof q.explanation === 'string' ? q.explanation : '';
  if (explanation.length > EXPLANATION_MAX)
    throw badInput(`${where}: the explanation must be at most ${EXPLANATION_MAX} characters.`);
  return {
    id: trimmedText(q.id) || `AQ${newId()}`,
    question,
    questionType,
    difficulty,
    options,
    answer: typeof q.answer === 'string' ? q.answer : '',
    explanation,
    points,
    image: trimmedText(q.image) || null,
    video: trimmedText(q.video) || null,
    section: trimmedText(q.section) || null,
    topic: trimmedText(q.topic) || null,
  };
}

/** The fields an input sets; on an update, only those it names. */
function fieldsOf(
  ctx: RequestCtx,
  claims: TokenClaims,
  input: Input,
  existing: RecordData | null,
): RecordData {
  const has = (k: string) => existing === null || k in input;
  const out: RecordData = {};
  if (has('title')) {
    const title = trimmedText(input.title);
    if (!title) throw badInput('Give the assignment a title.');
    out.title = title;
  }
  if (has('description')) out.description = trimmedText(input.description);
  if (has('assignmentType')) {
    const type = upper(input.assignmentType) || 'HOMEWORK';
    if (!TYPES.includes(type)) throw badInput('Unknown assignment type.');
    out.assignmentType = type;
  }
  if (existing === null) {
    const status = upper(input.status) || 'DRAFT';
    if (!SAVED_STATUSES.includes(status))
      throw badInput('Save the assignment as Draft or Published.');
    out.status = status;
  }
  if (has('subject')) out.subject = reference(ctx, claims, 'subjects', input.subject, 'Subject');
  if (has('class'))
    out.class = reference(ctx, claims, 'class_sections', input.class, 'Class section');
  if (has('term')) out.term = reference(ctx, claims, 'terms', input.term, 'Term');
  if (has('dueDate')) out.dueDate = timeOf(input.dueDate, 'The due date');
  if (has('opensAt')) out.opensAt = timeOf(input.opensAt, 'The opening time');
  if (has('weekNumber')) out.weekNumber = weekOf(input.weekNumber);
  if (has('instructions')) out.instructions = instructionsOf(input.instructions);
  if (has('resources')) out.resources = resourcesOf(input.resources);
  if (has('allowLateSubmissions')) out.allowLateSubmissions = input.allowLateSubmissions === true;
  if (has('allowResponses')) out.allowResponses = input.allowResponses !== false;
  if (has('questions'))
    out.questions = jsonList(input.questions).map((q, i) => questionOf(q, i + 1));
  const questions = jsonList(out.questions ?? existing?.questions);
  if (questions.length > 0)
    out.totalPoints = questions.reduce((sum: number, q) => sum + Number(objectInput(q).points), 0);
  else if (has('totalPoints'))
    out.totalPoints = pointsOf(input.totalPoints) ?? existing?.totalPoints ?? DEFAULT_POINTS;
  return out;
}

/** The teacher a new assignment names: the signed-in teacher, or the one the admin names. */
function ownerOf(ctx: RequestCtx, claims: TokenClaims, input: Input): string | null {
  const named = trimmedText(input.teacher) || trimmedText(objectInput(input.teacher).id);
  if (claims.role === 'teacher') {
    if (named && named !== claims.sub)
      throw forbidden('A teacher writes assignments as themselves.');
    return claims.sub;
  }
  return named ? liveRecord(ctx, claims, 'teachers', named, 'Teacher').id : null;
}

/** The counts the server keeps on the record, worked out again on every write. */
function countsOf(app: App, school: string, data: RecordData): RecordData {
  const submissions = jsonList(data.submissions).map(objectOf);
  const entries = jsonList(data.gradeEntries).map(objectOf);
  const submitted = submissions.filter(
    (s) => trimmedText(s.status).toLowerCase() !== 'pending',
  ).length;
  const percentages = entries.map((e) => Number(e.percentage)).filter((p) => Number.isFinite(p));
  const average = percentages.length
    ? Math.round((percentages.reduce((a, b) => a + b, 0) / percentages.length) * 10) / 10
    : null;
  const section = idOf(data.class);
  const students = section
    ? app.records
        .list('students', { school })
        .filter((s) => !s.deleted && idOf(s.data.class) === section && takesSubjectOf(data, s))
        .length
    : 0;
  return {
    submissionCount: submitted,
    gradedCount: entries.length,
    averageScore: average,
    submissionRate: students > 0 ? Math.round((submitted / students) * 1000) / 10 : 0,
  };
}

function overdue(app: App, data: RecordData): boolean {
  const due = typeof data.dueDate === 'string' ? Date.parse(data.dueDate) : NaN;
  return (
    upper(data.status) === 'PUBLISHED' && Number.isFinite(due) && due < serverNow(app).getTime()
  );
}

/** The assignment as every answer carries it. */
function answered(app: App, rec: StoredRecord): RecordData {
  return {
    ...rec.data,
    classId: idOf(rec.data.class),
    gradeEntries: jsonList(rec.data.gradeEntries),
    submissions: jsonList(rec.data.submissions),
    isOverdue: overdue(app, rec.data),
  };
}

/** The patch with the counts and overdue flag the server works out brought up to date. */
function withCounts(app: App, school: string, before: RecordData, patch: RecordData) {
  const data = { ...before, ...patch };
  return { ...patch, ...countsOf(app, school, data), isOverdue: overdue(app, data) };
}

/** The fields an assignment's write keeps, on every path: its grades settled, its counts too. */
const settledAssignment = (call: WriteCall, before: StoredRecord | null, fields: RecordData) =>
  withCounts(call.app, call.school, before?.data ?? {}, settledGrades(call, before, fields));

/** Writes the patch with the counts and overdue flag brought up to date, and tells the pulls. */
function save(app: App, rec: StoredRecord, patch: RecordData): StoredRecord {
  const saved = app.writer.update(rec, withCounts(app, rec.school!, rec.data, patch));
  app.writer.notify(rec.school, [STORE]);
  return saved;
}

function createAssignment(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = writerOf(ctx, input);
  const fields = fieldsOf(ctx, claims, input, null);
  const data: RecordData = {
    allowResponses: true,
    allowLateSubmissions: false,
    totalPoints: DEFAULT_POINTS,
    ...fields,
    school: claims.school,
    teacher: ownerOf(ctx, claims, input),
    isGraded: false,
    gradeEntries: [],
    submissions: [],
  };
  enforce(assignmentWriteRule, writeAttempt(ctx.app, claims, STORE, 'create', null, data));
  const created = ctx.app.writer.create(
    STORE,
    claims.school,
    withCounts(ctx.app, claims.school, {}, data),
  );
  ctx.app.writer.notify(claims.school, [STORE]);
  return answered(ctx.app, created);
}

function updateAssignment(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = writerOf(ctx, input);
  const rec = reachable(ctx, claims, input.id);
  const patch = fieldsOf(ctx, claims, input, rec.data);
  enforce(assignmentWriteRule, writeAttempt(ctx.app, claims, STORE, 'update', rec, patch));
  return answered(ctx.app, save(ctx.app, rec, patch));
}

/**
 * What a teacher's delete does: the assignment is archived (gone from the students' view)
 * rather than removed, so its submissions and grades stay on the school's record.
 */
export function archivedFields(): RecordData {
  return { status: 'ARCHIVED', allowResponses: false };
}

function deleteAssignment(args: Input, ctx: RequestCtx) {
  const claims = writerOf(ctx);
  const rec = reachable(ctx, claims, args.id);
  enforce(assignmentWriteRule, writeAttempt(ctx.app, claims, STORE, 'delete', rec, null));
  save(ctx.app, rec, archivedFields());
  return removed(rec.id, 'Assignment deleted');
}

function hardDeleteAssignment(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const rec = liveRecord(ctx, claims, STORE, args.id, 'Assignment');
  ctx.app.writer.remove(rec);
  ctx.app.writer.notify(claims.school, [STORE]);
  return removed(rec.id, 'Assignment permanently deleted');
}

function statusChange(to: string, patch: RecordData) {
  return (args: Input, ctx: RequestCtx) => {
    const claims = writerOf(ctx);
    const rec = reachable(ctx, claims, args.id);
    enforce(
      assignmentWriteRule,
      writeAttempt(ctx.app, claims, STORE, 'update', rec, { status: to }),
    );
    return answered(ctx.app, save(ctx.app, rec, { status: to, ...patch }));
  };
}

function markAssignmentGraded(args: Input, ctx: RequestCtx) {
  const claims = writerOf(ctx);
  const rec = reachable(ctx, claims, args.id);
  if (jsonList(rec.data.gradeEntries).length === 0)
    throw badInput('Grade at least one student first.');
  return answered(ctx.app, save(ctx.app, rec, { isGraded: true }));
}

function assignment(args: Input, ctx: RequestCtx) {
  const claims = writerOf(ctx);
  return answered(ctx.app, reachable(ctx, claims, args.id));
}

/** The start and end (ms) of the day a due-date filter names: a "YYYY-MM-DD" day or a time. */
function dayWindow(v: unknown): [number, number] | null {
  if (v === null || v === undefined || v === '') return null;
  const start = Date.parse(String(v));
  if (!Number.isFinite(start)) throw badInput('The due date is not a date.');
  return [start, start + DAY_MS];
}

function classAssignments(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = writerOf(ctx, input);
  const section = reference(ctx, claims, 'class_sections', input.class, 'Class section');
  if (!section) throw badInput('Choose a class.');
  if (!sectionInScope(ctx.app, claims, section))
    throw forbidden('You can only see the assignments of your own classes.');
  const subject = trimmedText(input.subject) || null;
  const window = dayWindow(input.dueDate);
  const limit = pageSizeFrom(input.limit, 20, 200);
  const page = Math.max(Math.trunc(Number(input.page)) || 1, 1);
  const all = ctx.app.records
    .list(STORE, { school: claims.school })
    .filter((r) => {
      if (r.deleted || idOf(r.data.class) !== section) return false;
      if (upper(r.data.status) === 'ARCHIVED') return false;
      if (subject && idOf(r.data.subject) !== subject) return false;
      if (!window) return true;
      const due = typeof r.data.dueDate === 'string' ? Date.parse(r.data.dueDate) : NaN;
      return due >= window[0] && due < window[1];
    })
    .sort((a, b) => String(a.data.dueDate ?? '').localeCompare(String(b.data.dueDate ?? '')));
  const items = all.slice((page - 1) * limit, page * limit).map((r) => answered(ctx.app, r));
  return {
    items,
    pageInfo: { total: all.length, page, limit, hasMore: page * limit < all.length },
  };
}

/** The assignment's entries with the given grades laid over them, by student. */
function withGiven(rec: StoredRecord, given: RecordData[]): RecordData[] {
  const entries = jsonList(rec.data.gradeEntries).map(objectOf);
  for (const g of given) {
    const at = entries.findIndex((e) => studentOfEntry(e) === g.student);
    if (at >= 0) entries[at] = { ...entries[at], ...g };
    else entries.push(g);
  }
  return entries;
}

/**
 * The grades given, through the assignment's one write: every entry is checked before any is
 * written (one bad score saves none), and each entry's grade record changes with it.
 */
function gradeAll(ctx: RequestCtx, assignmentId: unknown, raw: unknown[]): RecordData[] {
  const claims = writerOf(ctx);
  const rec = reachable(ctx, claims, assignmentId);
  if (raw.length === 0) throw badInput('Enter at least one score.');
  const given = raw.map(objectInput).map(
    (e): RecordData => ({
      student: trimmedText(e.studentId),
      score: (e.score ?? null) as RecordData[string],
      maxScore: (e.maxScore ?? rec.data.totalPoints ?? DEFAULT_POINTS) as RecordData[string],
      feedback: trimmedText(e.feedback) || null,
    }),
  );
  const change: RecordData = { gradeEntries: withGiven(rec, given) };
  enforce(assignmentWriteRule, writeAttempt(ctx.app, claims, STORE, 'update', rec, change));
  const call = new WriteCall(ctx.app, claims, STORE);
  const saved = ctx.app.db.transaction(() =>
    commitUpdate(call, assignmentStoreWrite, rec, settledAssignment(call, rec, change)),
  )();
  call.notify();
  const entries = jsonList(saved.data.gradeEntries).map(objectOf);
  return given.map((g) => entries.find((e) => studentOfEntry(e) === g.student)!);
}

const upsertGradeEntry = (args: Input, ctx: RequestCtx) =>
  gradeAll(ctx, args.assignmentId, [args.entry])[0];

function bulkUpsertGradeEntries(args: Input, ctx: RequestCtx) {
  if (!Array.isArray(args.entries)) throw badInput('The entries must be a list.');
  return gradeAll(ctx, args.assignmentId, args.entries);
}

/** Changes one submission of a reachable assignment and answers it. */
function changeSubmission(
  ctx: RequestCtx,
  assignmentId: unknown,
  submissionId: unknown,
  change: (s: RecordData, claims: TokenClaims) => RecordData,
): RecordData {
  const claims = writerOf(ctx);
  const rec = reachable(ctx, claims, assignmentId);
  const submissions = jsonList(rec.data.submissions).map(objectOf);
  const target = submissions.find((s) => s.id === submissionId && trimmedText(submissionId) !== '');
  if (!target) throw badInput('Submission not found.');
  const updated = change(target, claims);
  save(ctx.app, rec, { submissions: submissions.map((s) => (s === target ? updated : s)) });
  return updated;
}

function commentText(v: unknown, required: boolean): string {
  const body = trimmedText(v);
  if (required && !body) throw badInput('Write a comment first.');
  if (body.length > COMMENT_MAX)
    throw badInput(`A comment must be at most ${COMMENT_MAX} characters.`);
  return body;
}

function commentOnSubmission(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const body = commentText(input.body, true);
  return changeSubmission(ctx, input.assignmentId, input.submissionId, (s, claims) => {
    const at = serverNow(ctx.app).toISOString();
    const comment = {
      id: newId(),
      body,
      authorModel: claims.role === 'teacher' ? 'Teacher' : 'School',
      createdAt: at,
    };
    return { ...s, comments: [...jsonList(s.comments), comment], updatedAt: at };
  });
}

function setSubmissionTeacherComment(args: Input, ctx: RequestCtx) {
  const comment = commentText(args.comment, false);
  return changeSubmission(ctx, args.assignmentId, args.submissionId, (s) => ({
    ...s,
    teacherComment: comment || null,
    updatedAt: serverNow(ctx.app).toISOString(),
  }));
}

const stripTags = (v: unknown) => withoutTags(v, '').trim().toLowerCase();

/** The points a submission's answers earn on the questions a machine can mark. */
function autoScoreOf(questions: RecordData[], answers: RecordData): number | null {
  const markable = questions.filter(
    (q) => q.questionType === 'MCQ' || q.questionType === 'TRUE_FALSE',
  );
  if (markable.length === 0) return null;
  return markable.reduce((sum, q) => {
    const given = answers[String(q.id)];
    const right = given !== undefined && stripTags(given) === stripTags(q.answer);
    return sum + (right ? Number(q.points) || 0 : 0);
  }, 0);
}

/**
 * A student's submission as the students' application would send it (the development server
 * has no student sign-in): late after the due time, refused when responses are off or late
 * work is not taken.
 */
export function submitAssignment(app: App, body: Input): RecordData {
  const rec = app.records.get(STORE, trimmedText(body.assignmentId));
  if (!rec || rec.deleted) throw new Error('No such assignment.');
  const student = app.records.get('students', trimmedText(body.studentId));
  if (!student || student.deleted || student.school !== rec.school)
    throw new Error('No such student in this school.');
  if (upper(rec.data.status) !== 'PUBLISHED' || rec.data.allowResponses === false)
    throw new Error('The assignment is not taking responses.');
  const now = serverNow(app);
  const due = typeof rec.data.dueDate === 'string' ? Date.parse(rec.data.dueDate) : NaN;
  const isLate = Number.isFinite(due) && now.getTime() > due;
  if (isLate && rec.data.allowLateSubmissions !== true)
    throw new Error('The assignment does not take late submissions.');
  const answers = objectOf(body.answers);
  const at = now.toISOString();
  const submissions = jsonList(rec.data.submissions).map(objectOf);
  const before = submissions.find((s) => idOf(s.student) === student.id);
  const submission: RecordData = {
    id: trimmedText(before?.id) || newId(),
    student: student.id,
    submittedAt: at,
    isLate,
    autoScore: autoScoreOf(jsonList(rec.data.questions).map(objectOf), answers),
    status: 'submitted',
    teacherComment: before?.teacherComment ?? null,
    answers,
    files: resourcesOf(body.files),
    gradeId: null,
    comments: jsonList(before?.comments),
    createdAt: before?.createdAt ?? at,
    updatedAt: at,
  };
  save(app, rec, {
    submissions: before
      ? submissions.map((s) => (s === before ? submission : s))
      : [...submissions, submission],
  });
  return submission;
}

export const assignmentFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    assignment: { type: 'Assignment', resolve: assignment },
    classAssignments: { type: 'AssignmentPage', resolve: classAssignments },
  },
  mutation: {
    createAssignment: { type: 'Assignment', resolve: createAssignment },
    updateAssignment: { type: 'Assignment', resolve: updateAssignment },
    deleteAssignment: { type: 'DeleteResult', resolve: deleteAssignment },
    hardDeleteAssignment: { type: 'DeleteResult', resolve: hardDeleteAssignment },
    publishAssignment: {
      type: 'Assignment',
      resolve: statusChange('PUBLISHED', { allowResponses: true }),
    },
    closeAssignment: {
      type: 'Assignment',
      resolve: statusChange('CLOSED', { allowResponses: false }),
    },
    markAssignmentGraded: { type: 'Assignment', resolve: markAssignmentGraded },
    upsertGradeEntry: { type: 'AssignmentGradeEntry', resolve: upsertGradeEntry },
    bulkUpsertGradeEntries: { type: 'AssignmentGradeEntry', resolve: bulkUpsertGradeEntries },
    commentOnSubmission: { type: 'AssignmentSubmissions', resolve: commentOnSubmission },
    setSubmissionTeacherComment: {
      type: 'AssignmentSubmissions',
      resolve: setSubmissionTeacherComment,
    },
  },
};

/** The status moves an assignment makes, each from the states it may leave. */
const STATUS_MOVES: Record<string, { from: string[]; refusal: string }> = {
  PUBLISHED: {
    from: ['DRAFT', 'CLOSED'],
    refusal: 'Only a draft or closed assignment can be published.',
  },
  CLOSED: { from: ['PUBLISHED'], refusal: 'Only a published assignment can be closed.' },
  // A teacher's delete archives; an open assignment is closed first.
  ARCHIVED: { from: ['DRAFT', 'CLOSED'], refusal: 'Close the assignment before deleting it.' },
  DRAFT: { from: ['DRAFT'], refusal: 'A saved assignment goes back to Draft only as a new one.' },
};

/** Why the values a write sets cannot be kept (a pushed record is not normalised first). */
function valueRefusal(attempt: WriteAttempt): Refusal | null {
  const change = attempt.change ?? {};
  const sets = (f: string) => (attempt.action === 'create' ? f in change : changes(attempt, f));
  if (sets('title') && !trimmedText(change.title))
    return refuseInput('Give the assignment a title.');
  if (sets('assignmentType') && !TYPES.includes(upper(change.assignmentType)))
    return refuseInput('Unknown assignment type.');
  const week = change.weekNumber;
  if (sets('weekNumber') && week !== null && week !== '') {
    const n = Number(week);
    if (!Number.isInteger(n) || n < 1 || n > 20) return refuseInput('The week must be 1 to 20.');
  }
  const points = change.totalPoints;
  if (sets('totalPoints') && points !== null && points !== '') {
    const n = Number(points);
    if (!Number.isFinite(n) || n < 0) return refuseInput('Total points must be 0 or more.');
  }
  return null;
}

function statusRefusal(attempt: WriteAttempt): Refusal | null {
  const { action, before, change } = attempt;
  if (action === 'delete') {
    // The administrator's delete removes the record for good; a teacher's archives it.
    if (attempt.claims.role === 'admin') return null;
    return upper(before?.status) === 'PUBLISHED'
      ? refuseInput('Close the assignment before deleting it.')
      : null;
  }
  if (action === 'create') {
    const status = upper(change?.status) || 'DRAFT';
    return SAVED_STATUSES.includes(status)
      ? null
      : refuseInput('Save the assignment as Draft or Published.');
  }
  if (!changes(attempt, 'status') || upper(change?.status) === upper(before?.status)) return null;
  const move = STATUS_MOVES[upper(change?.status)];
  if (!move) return refuseInput('Save the assignment as Draft or Published.');
  return move.from.includes(upper(before?.status)) ? null : refuseInput(move.refusal);
}

/**
 * Every write of an assignment, by its operations and by a push alike: a teacher writes only
 * the assignments of the classes and subjects they teach, as themselves; the status moves as
 * publishing, closing and archiving move it; the values are those the form can send.
 */
export const assignmentWriteRule: WriteRule = (attempt) => {
  const { app, claims, action, before } = attempt;
  if (before) {
    const held = teachingRefusal(app, claims, before);
    if (held) return held;
  }
  const status = statusRefusal(attempt);
  if (status || action === 'delete') return status;
  if (claims.role === 'teacher') {
    const named = refIn(attempt.change, 'teacher', 'teacherId');
    if (
      named &&
      named !== claims.sub &&
      (action === 'create' || changes(attempt, 'teacher') || changes(attempt, 'teacherId'))
    )
      return refuseForbidden('A teacher writes assignments as themselves.');
  }
  return (
    valueRefusal(attempt) ??
    teachingRefusal(app, claims, afterWrite(attempt)) ??
    gradeEntriesRefusal(attempt)
  );
};

/**
 * Every write of an assignment: its grades and their grade records written together, its counts
 * worked out again. A teacher's delete archives it, as the delete operation does, so its
 * submissions and grades stay on the school's record; the administrator's removes it.
 */
export const assignmentStoreWrite: StoreWrite = {
  rule: assignmentWriteRule,
  settle: (call, _action, before, fields) => settledAssignment(call, before, fields),
  afterSave: writeGradeRecords,
  remove(call, rec) {
    if (call.claims.role !== 'admin') call.app.writer.update(rec, archivedFields());
    else call.app.writer.remove(rec);
  },
};
