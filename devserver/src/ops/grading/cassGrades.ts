import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf, ownRecord } from '../platform/schoolRecords.js';
import { requireOwnSchool, requireRole } from '../platform/guard.js';
import { currentTermId } from '../students/studentPage.js';
import { LOCKED_MESSAGE, markedScriptPushRule } from '../assignments/gradeReviews.js';
import {
  allOf,
  afterWrite,
  enforce,
  refuseForbidden,
  refuseInput,
  type WriteAttempt,
  type WriteRule,
  writeAttempt,
} from '../../rules/writeRule.js';
import { changes, statusOf } from '../../rules/fieldChanges.js';
import { refIn } from '../../rules/references.js';
import { objectInput, trimmedText } from '../platform/input.js';

// A class's continuous-assessment scores for one subject and term, as the teacher's Scores page
// reads, saves and fills them. A teacher reaches only the class levels they teach the subject
// in; a student whose terminal report for the term is published keeps the grades it was made
// from.

type Input = Record<string, unknown>;

const GRADES = 'grade_records';
/** Terminal report states after which the report counts as published to the family. */
const PUBLISHED = ['REVIEWED', 'ACKNOWLEDGED'];
const STATUSES = ['ABSENT', 'EXCUSED', 'SCORED'];
const MAX_ENTRIES = 5000;
const MAX_COMMENT = 1000;

interface Scope {
  claims: TokenClaims;
  school: string;
  level: number;
  subject: StoredRecord;
  term: StoredRecord;
}

function levelOf(value: unknown): number {
  const n = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
  if (typeof n !== 'number' || !Number.isInteger(n) || n < 0) throw badInput('Choose a class.');
  return n;
}

/** Whether the teacher teaches the subject in the class level. */
export function teaches(app: App, claims: TokenClaims, subject: string, level: number): boolean {
  return app.records
    .list('subject_assignments', { school: claims.school })
    .some(
      (a) =>
        idOf(a.data.teacher) === claims.sub &&
        idOf(a.data.subject) === subject &&
        Array.isArray(a.data.classes) &&
        a.data.classes.map(Number).includes(level),
    );
}

/** The caller's school, class level, subject and term, checked against what they may reach. */
function scopeOf(ctx: RequestCtx, input: Input, levelKey: 'class' | 'classLevel'): Scope {
  const claims = requireRole(ctx, 'admin', 'teacher');
  requireOwnSchool(claims, input.school);
  const school = claims.school;
  const level = levelOf(input[levelKey]);
  const subject = ownRecord(ctx, school, 'subjects', input.subject, 'Subject');
  const term = ownRecord(ctx, school, 'terms', input.term, 'Term');
  if (claims.role === 'teacher' && !teaches(ctx.app, claims, subject.id, level))
    throw forbidden('You do not teach this subject in this class.');
  return { claims, school, level, subject, term };
}

/** The sections of the class level: of every class whose level it is. */
function sectionIds(app: App, school: string, level: number): Set<string> {
  const classes = new Set(
    app.records
      .list('classes', { school })
      .filter((c) => !c.deleted && Number(c.data.classNum ?? c.data.class) === level)
      .map((c) => c.id),
  );
  return new Set(
    app.records
      .list('class_sections', { school })
      .filter((s) => !s.deleted && classes.has(idOf(s.data.class) ?? ''))
      .map((s) => s.id),
  );
}

function studentsOf(app: App, school: string, level: number): StoredRecord[] {
  const sections = sectionIds(app, school, level);
  return app.records
    .list('students', { school })
    .filter((s) => !s.deleted && sections.has(idOf(s.data.class) ?? ''))
    .sort(
      (a, b) =>
        trimmedText(a.data.lastName).localeCompare(trimmedText(b.data.lastName)) ||
        trimmedText(a.data.firstName).localeCompare(trimmedText(b.data.firstName)),
    );
}

function publishedStudents(app: App, school: string, term: string): Set<string> {
  return new Set(
    app.records
      .list('terminal_reports', { school })
      .filter(
        (r) =>
          !r.deleted &&
          idOf(r.data.term) === term &&
          PUBLISHED.includes(String(r.data.status ?? '')),
      )
      .map((r) => idOf(r.data.student) ?? ''),
  );
}

const isCassGrade = (r: StoredRecord, subject: string, term: string) =>
  !r.deleted &&
  idOf(r.data.cass) !== null &&
  idOf(r.data.subject) === subject &&
  idOf(r.data.term) === term;

function cassOf(app: App, id: string | null): RecordData | null {
  const rec = id ? app.records.get('cass', id) : null;
  return rec && !rec.deleted ? rec.data : null;
}

function gradeAnswer(app: App, grade: RecordData): RecordData {
  const cassId = idOf(grade.cass);
  const cass = cassOf(app, cassId);
  return {
    ...grade,
    student: { id: idOf(grade.student) },
    subject: { id: idOf(grade.subject) },
    term: { id: idOf(grade.term) },
    cass: { id: cassId, name: cass?.name ?? null, percentage: cass?.percentage ?? null },
    terminalReport: idOf(grade.terminalReport) ? { id: idOf(grade.terminalReport) } : null,
  };
}

function classCassGrades(args: Input, ctx: RequestCtx) {
  const { school, level, subject, term } = scopeOf(ctx, objectInput(args.input), 'class');
  const app = ctx.app;
  const students = studentsOf(app, school, level);
  const ids = new Set(students.map((s) => s.id));
  const grades = app.records
    .list(GRADES, { school })
    .filter((g) => isCassGrade(g, subject.id, term.id) && ids.has(idOf(g.data.student) ?? ''));
  const published = publishedStudents(app, school, term.id);
  return {
    students: students.map((s) => ({
      id: s.id,
      firstName: s.data.firstName ?? null,
      lastName: s.data.lastName ?? null,
      studentId: s.data.studentId ?? null,
    })),
    grades: grades.map((g) => gradeAnswer(app, g.data)),
    isCurrentTerm: currentTermId(app, school) === term.id,
    publishedStudentIds: students.filter((s) => published.has(s.id)).map((s) => s.id),
  };
}

interface Entry {
  student: string;
  cass: string;
  status: string;
  percentage: number | null;
  comment: string | null;
}

function entryOf(raw: unknown): Entry {
  const e = objectInput(raw);
  const status = trimmedText(e.status).toUpperCase() || 'SCORED';
  if (!STATUSES.includes(status)) throw badInput('A score has an unknown status.');
  let percentage: number | null = null;
  if (status === 'SCORED') {
    if (e.percentage === null || e.percentage === undefined || e.percentage === '')
      throw badInput('A score needs a percentage.');
    percentage = e.percentage as number;
  }
  const comment = trimmedText(e.comment);
  if (comment.length > MAX_COMMENT)
    throw badInput(`A comment can be at most ${MAX_COMMENT} characters.`);
  return {
    student: trimmedText(e.student),
    cass: trimmedText(e.cass),
    status,
    percentage,
    comment: comment || null,
  };
}

/**
 * Writes one grade record per student, subject, term and component. Every entry is checked
 * before anything is written, so a refused batch changes nothing.
 */
function saveCassGrades(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const raw = Array.isArray(input.entries) ? input.entries : [];
  if (raw.length === 0) throw badInput('There are no scores to save.');
  if (raw.length > MAX_ENTRIES) throw badInput('Too many scores in one save.');
  const app = ctx.app;
  const checked = raw.map((r) => {
    const e = objectInput(r);
    const entry = entryOf(e);
    const student = ownRecordOf(ctx, 'students', entry.student, 'Student');
    const cass = ownRecordOf(ctx, 'cass', entry.cass, 'Score component');
    const term = trimmedText(e.term);
    if (idOf(cass.data.term) !== term)
      throw badInput('A score component does not belong to its term.');
    const level = levelOfStudent(app, student);
    if (level === null) throw forbidden(`${nameOf(student)} is not in a class.`);
    const scope = scopeOf(ctx, { subject: e.subject, term, classLevel: level }, 'classLevel');
    return { entry, student, cass, scope };
  });
  const school = checked[0].scope.school;
  const keyOf = (student: string, subject: string, term: string, cass: string) =>
    [student, subject, term, cass].join('|');
  const stored = new Map<string, StoredRecord>();
  for (const g of app.records.list(GRADES, { school })) {
    if (g.deleted) continue;
    const key = keyOf(
      idOf(g.data.student) ?? '',
      idOf(g.data.subject) ?? '',
      idOf(g.data.term) ?? '',
      idOf(g.data.cass) ?? '',
    );
    if (!stored.has(key)) stored.set(key, g);
  }
  const writes = checked.map(({ entry, student, cass, scope }) => {
    const fields: RecordData = {
      student: student.id,
      subject: scope.subject.id,
      term: scope.term.id,
      cass: cass.id,
      type: 'CASS',
      cassStatus: entry.status,
      percentage: entry.status === 'SCORED' ? entry.percentage : null,
      // An entry without a comment leaves the stored one, as an empty cell leaves its score.
      ...(entry.comment ? { comment: entry.comment } : {}),
    };
    const key = keyOf(student.id, scope.subject.id, scope.term.id, cass.id);
    return { key, fields };
  });
  // The same rule a pushed grade meets, for every cell before any is written.
  for (const { key, fields } of writes) {
    const same = stored.get(key) ?? null;
    const claims = checked[0].scope.claims;
    enforce(
      gradeRecordWriteRule,
      writeAttempt(app, claims, GRADES, same ? 'update' : 'create', same, fields),
    );
  }
  const saved = writes.map(({ key, fields }) => {
    const same = stored.get(key);
    // A repeated entry in one batch updates the record the first one made.
    const rec = same
      ? app.writer.update(same, fields)
      : app.writer.create(GRADES, school, {
          fromAssessment: false,
          reviewStatus: 'APPROVED',
          ...fields,
        });
    stored.set(key, rec);
    return gradeAnswer(app, rec.data);
  });
  app.writer.notify(school, [GRADES]);
  return saved;
}

const nameOf = (student: StoredRecord) =>
  `${trimmedText(student.data.firstName)} ${trimmedText(student.data.lastName)}`.trim() ||
  'A student';

/** The class level of a student's section, or null when they are in none. */
function levelOfStudent(app: App, student: StoredRecord): number | null {
  const section = app.records.get('class_sections', idOf(student.data.class) ?? '');
  const cls = section ? app.records.get('classes', idOf(section.data.class) ?? '') : null;
  const level = Number(cls?.data.classNum ?? cls?.data.class);
  return Number.isInteger(level) && level >= 0 ? level : null;
}

function ownRecordOf(ctx: RequestCtx, store: string, id: string, what: string) {
  const claims = requireRole(ctx, 'admin', 'teacher');
  return ownRecord(ctx, claims.school, store, id, what);
}

/** The class name of a section, as the class list shows it: "JSS 1 A". */
function sectionName(app: App, sectionId: string | null): string {
  const section = sectionId ? app.records.get('class_sections', sectionId) : null;
  const cls = section ? app.records.get('classes', idOf(section.data.class) ?? '') : null;
  return [trimmedText(cls?.data.name), trimmedText(section?.data.section)]
    .filter(Boolean)
    .join(' ');
}

const sectionOfAssignment = (a: RecordData) =>
  idOf(a.classId) ?? idOf(a.classSection) ?? idOf(a.class);

function assignmentsInScope(app: App, scope: Scope): StoredRecord[] {
  const sections = sectionIds(app, scope.school, scope.level);
  return app.records
    .list('assignments', { school: scope.school })
    .filter(
      (a) =>
        !a.deleted &&
        idOf(a.data.subject) === scope.subject.id &&
        idOf(a.data.term) === scope.term.id &&
        sections.has(sectionOfAssignment(a.data) ?? ''),
    );
}

interface Mark {
  student: string;
  percentage: number;
  gradedAt: string | null;
}

/** An entry's mark as a percentage: its own, else its score over its maximum. */
function marksOf(assignment: RecordData): Mark[] {
  const entries = Array.isArray(assignment.gradeEntries) ? assignment.gradeEntries : [];
  const marks: Mark[] = [];
  for (const raw of entries) {
    const e = objectInput(raw);
    const student = idOf(e.student) ?? idOf(e.studentId);
    const own = typeof e.percentage === 'number' ? e.percentage : NaN;
    const worked =
      typeof e.score === 'number' && typeof e.maxScore === 'number' && e.maxScore > 0
        ? (e.score / e.maxScore) * 100
        : NaN;
    const percentage = Number.isFinite(own) ? own : worked;
    if (!student || !Number.isFinite(percentage)) continue;
    marks.push({
      student,
      percentage: Math.min(100, Math.max(0, percentage)),
      gradedAt: typeof e.gradedAt === 'string' ? e.gradedAt : null,
    });
  }
  return marks;
}

function cassAssignmentChoices(args: Input, ctx: RequestCtx) {
  const scope = scopeOf(ctx, objectInput(args.input), 'classLevel');
  const app = ctx.app;
  return assignmentsInScope(app, scope)
    .sort((a, b) => String(a.data.dueDate ?? '').localeCompare(String(b.data.dueDate ?? '')))
    .map((a) => ({
      id: a.id,
      title: a.data.title ?? null,
      dueDate: a.data.dueDate ?? null,
      className: sectionName(app, sectionOfAssignment(a.data)),
      gradedCount: marksOf(a.data).length,
    }));
}

function timeOf(value: unknown, what: string): number {
  const t = typeof value === 'string' ? Date.parse(value) : NaN;
  if (!Number.isFinite(t)) throw badInput(`Choose the ${what} date.`);
  return t;
}

const round4 = (n: number) => Math.round(n * 10_000) / 10_000;

/**
 * Each student's average over the chosen assignments: the ones picked by id, or the marks given
 * between two times. A student with no mark is proposed only when a missing mark counts as 0.
 */
function cassFromAssignments(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const scope = scopeOf(ctx, input, 'classLevel');
  const app = ctx.app;
  const inScope = assignmentsInScope(app, scope);
  let chosen: { marks: Mark[] }[];
  if (Array.isArray(input.assignments)) {
    const wanted = new Set(input.assignments.map(trimmedText));
    if (wanted.size === 0) throw badInput('Choose at least one assignment.');
    if ([...wanted].some((id) => !inScope.some((a) => a.id === id)))
      throw badInput('An assignment is not one of this class, subject and term.');
    chosen = inScope.filter((a) => wanted.has(a.id)).map((a) => ({ marks: marksOf(a.data) }));
  } else {
    const from = timeOf(input.from, 'start');
    const to = timeOf(input.to, 'end');
    if (from > to) throw badInput('The start date is after the end date.');
    const within = (m: Mark) => {
      const t = m.gradedAt ? Date.parse(m.gradedAt) : NaN;
      return Number.isFinite(t) && from <= t && t <= to;
    };
    chosen = inScope
      .map((a) => ({ marks: marksOf(a.data).filter(within) }))
      .filter((a) => a.marks.length > 0);
  }
  const missingAsZero = input.missingAsZero === true;
  const proposals = [];
  let skippedStudents = 0;
  for (const student of studentsOf(app, scope.school, scope.level)) {
    const marks = chosen.flatMap((a) => a.marks.filter((m) => m.student === student.id));
    const graded = marks.length;
    const counted = missingAsZero ? chosen.length : graded;
    if (graded === 0 && !missingAsZero) {
      skippedStudents += 1;
      continue;
    }
    if (counted === 0) continue;
    const sum = marks.reduce((s, m) => s + m.percentage, 0);
    proposals.push({ student: student.id, percentage: round4(sum / counted), graded, counted });
  }
  return { proposals, assignmentCount: chosen.length, skippedStudents };
}

function cassScoreRules(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin', 'teacher', 'non-teaching-staff');
  requireOwnSchool(claims, args.school ?? args.schoolId);
  const stored = objectInput(ctx.app.records.get('schools', claims.school)?.data.cassScoreRules);
  return {
    missing: stored.missing ?? null,
    absent: stored.absent ?? null,
    excused: stored.excused ?? null,
    publishWhenMissing: stored.publishWhenMissing ?? null,
  };
}

const SCORE_RULES = ['ZERO', 'LEAVE_OUT'];
const PUBLISH_RULES = ['WARN', 'BLOCK'];

/**
 * The school's CASS rules, replaced whole by an administrator. A value outside its set is refused
 * rather than stored, so every reader of the rules sees what the administrator chose.
 */
function updateCassScoreRules(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'admin');
  const input = objectInput(args.input);
  const school = ctx.app.records.get('schools', claims.school);
  if (!school || school.deleted) throw badInput('School not found.');
  const rules: RecordData = {};
  for (const key of ['missing', 'absent', 'excused']) {
    const value = input[key];
    if (typeof value !== 'string' || !SCORE_RULES.includes(value))
      throw badInput(`Choose how ${key} scores count: ZERO or LEAVE_OUT.`);
    rules[key] = value;
  }
  const publish = input.publishWhenMissing;
  if (typeof publish !== 'string' || !PUBLISH_RULES.includes(publish))
    throw badInput('Choose whether a report with missing scores is published: WARN or BLOCK.');
  rules.publishWhenMissing = publish;
  ctx.app.writer.update(school, { cassScoreRules: rules });
  ctx.app.writer.notify(claims.school, ['school', 'schools']);
  return rules;
}

export const cassGradeFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    cassScoreRules: { type: 'CassScoreRules', resolve: cassScoreRules },
    classCassGrades: { type: 'ClassCassGrades', resolve: classCassGrades },
    cassAssignmentChoices: { type: 'CassAssignmentChoice', resolve: cassAssignmentChoices },
    cassFromAssignments: { type: 'CassFromAssignments', resolve: cassFromAssignments },
  },
  mutation: {
    saveCassGrades: { type: 'GradeRecord', resolve: saveCassGrades },
    updateCassScoreRules: { type: 'CassScoreRules', resolve: updateCassScoreRules },
  },
};

const SCORE_FIELDS = ['percentage', 'cassStatus'];
/** Fields only the administrator (or staff deciding requests) moves on a grade. */
const DECIDED_FIELDS = ['modificationLock', 'modificationReviewedBy', 'deletionReviewedBy'];
const REQUEST_FIELDS = ['modificationRequestStatus', 'deletionStatus'];

export const GRADE_DELETE_IS_REQUEST =
  'A teacher’s removal of a grade is a request: the admin decides it.';
export const FROM_TEST_MESSAGE =
  "This score comes from the student's own test. Change it by reviewing that test.";

const liveOf = (app: App, store: string, id: string | null) => {
  const rec = id ? app.records.get(store, id) : null;
  return rec && !rec.deleted ? rec : null;
};

/** Why the score a write leaves cannot be stored: its status and its percentage, 0 to 100. */
function scoreRefusal(attempt: WriteAttempt) {
  const change = attempt.change ?? {};
  if (changes(attempt, 'cassStatus') && !STATUSES.includes(statusOf(change.cassStatus)))
    return refuseInput('A score has an unknown status.');
  const percentage = change.percentage;
  if (changes(attempt, 'percentage') && percentage !== null) {
    if (typeof percentage !== 'number' || !Number.isFinite(percentage))
      return refuseInput('A score must be between 0 and 100 percent.');
    if (percentage < 0 || percentage > 100)
      return refuseInput('A score must be between 0 and 100 percent.');
  }
  return null;
}

/** Why the teacher may not write a grade of this student in this subject (as after the write). */
function teachingRefusal(app: App, claims: TokenClaims, grade: RecordData) {
  const subject = refIn(grade, 'subject', 'subjectId');
  const student = liveOf(app, 'students', refIn(grade, 'student', 'studentId'));
  if (!subject || !student) return null;
  const level = levelOfStudent(app, student);
  if (level === null) return refuseForbidden(`${nameOf(student)} is not in a class.`);
  if (!teaches(app, claims, subject, level))
    return refuseForbidden('You do not teach this subject in this class.');
  return null;
}

/**
 * A CASS grade as the Scores page and the grade controls keep it: a teacher changes only the
 * grades of what they teach, not once the grade is locked after its one change, never a score
 * that came from the student's own test, and never reopens a lock or decides a request; their
 * removal of a grade is a request. Nobody changes the grades behind a published terminal report.
 */
const cassGradeRule: WriteRule = (attempt) => {
  const { app, claims, action, before } = attempt;
  const teacher = claims.role !== 'admin';
  if (action === 'delete') return teacher ? refuseForbidden(GRADE_DELETE_IS_REQUEST) : null;
  const after = afterWrite(attempt);
  const scoreChanges = action === 'create' || SCORE_FIELDS.some((f) => changes(attempt, f));
  if (teacher) {
    if (DECIDED_FIELDS.some((f) => changes(attempt, f)))
      return refuseForbidden(
        "Only the admin reopens a locked grade or decides a grade's requests.",
      );
    const decided = REQUEST_FIELDS.find(
      (f) => changes(attempt, f) && statusOf(attempt.change?.[f]) !== 'PENDING',
    );
    if (decided)
      return refuseForbidden(
        "Only the admin reopens a locked grade or decides a grade's requests.",
      );
    if (scoreChanges && before?.modificationLock === 'LOCKED')
      return refuseForbidden(LOCKED_MESSAGE);
  }
  if (scoreChanges && before?.fromAssessment === true) return refuseForbidden(FROM_TEST_MESSAGE);
  const badScore = scoreRefusal(attempt);
  if (badScore) return badScore;
  if (teacher && (scoreChanges || changes(attempt, 'subject') || changes(attempt, 'student'))) {
    const refusal =
      (before ? teachingRefusal(app, claims, before) : null) ?? teachingRefusal(app, claims, after);
    if (refusal) return refusal;
  }
  const student = liveOf(app, 'students', refIn(after, 'student', 'studentId'));
  const term = refIn(after, 'term', 'termId');
  if (
    scoreChanges &&
    student &&
    term &&
    publishedStudents(app, claims.school, term).has(student.id)
  )
    return refuseForbidden(
      `${nameOf(student)}'s terminal report is published, so their grades can't be changed.`,
    );
  return null;
};

/** Every write of a grade record: a marked script's rule, then a CASS grade's. */
export const gradeRecordWriteRule: WriteRule = allOf(markedScriptPushRule, cassGradeRule);
