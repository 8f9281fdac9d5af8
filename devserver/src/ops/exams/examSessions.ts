import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { pageOf } from '../platform/paging.js';
import { serverNow } from '../platform/serverClock.js';
import { adminOf, idOf, type Input, liveRecord } from '../platform/schoolRecords.js';
import { enforce, refuseInput, type WriteRule, writeAttempt } from '../../rules/writeRule.js';
import { changes, statusOf } from '../../rules/fieldChanges.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { regradeSitting } from './sittingRegrade.js';

// Students' sittings of a paper as the live monitor watches them. The sittings come from the
// students' exam devices, which this server does not have: tests seed them. Every change made
// here is published to the paper's room with the paper's figures.

const STORE = 'student_exam_sessions';

/** The socket room of a paper's live monitor. */
export const paperRoom = (examTypeId: string) => `examType:${examTypeId}`;

const liveOf = (app: App, school: string, store: string) =>
  app.records.list(store, { school }).filter((r) => !r.deleted);

const sittingsOf = (app: App, school: string, paper: string) =>
  liveOf(app, school, STORE).filter((s) => idOf(s.data.examType) === paper);

const num = (v: unknown): number | null => {
  const n = Number(v);
  return v === null || v === undefined || v === '' || !Number.isFinite(n) ? null : n;
};

function remainingOf(d: RecordData): number | null {
  const allowed = num(d.timeAllowedSecs);
  if (allowed === null) return null;
  return Math.max(0, allowed + (num(d.extraTimeSecs) ?? 0) - (num(d.timeUsedSecs) ?? 0));
}

function statsOf(app: App, school: string, paper: string) {
  const sittings = sittingsOf(app, school, paper).map((s) => s.data);
  const count = (status: string) =>
    sittings.filter((s) => (trimmedText(s.status) || 'NOT_STARTED') === status).length;
  const progress = sittings
    .filter((s) => (num(s.totalQuestions) ?? 0) > 0)
    .map((s) => ((num(s.questionsAnswered) ?? 0) / (num(s.totalQuestions) as number)) * 100);
  const left = sittings
    .filter((s) => s.status === 'ACTIVE')
    .map(remainingOf)
    .filter((n): n is number => n !== null);
  const mean = (xs: number[]) =>
    xs.length ? Math.round(xs.reduce((a, b) => a + b, 0) / xs.length) : 0;
  return {
    registered: sittings.length,
    active: count('ACTIVE'),
    paused: count('PAUSED'),
    submitted: count('SUBMITTED'),
    notStarted: count('NOT_STARTED'),
    flagged: count('FLAGGED'),
    avgProgress: mean(progress),
    avgTimeRemaining: mean(left),
    totalStudents: sittings.length,
  };
}

function overrideOf(paper: StoredRecord, student: string) {
  const list = Array.isArray(paper.data.studentOverrides) ? paper.data.studentOverrides : [];
  const found = list.map(objectInput).find((o) => idOf(o.student) === student);
  return found
    ? {
        extraTime: num(found.extraTime) ?? 0,
        attemptLimit: num(found.attemptLimit) ?? 1,
        allowAccess: found.allowAccess !== false,
      }
    : null;
}

/** A sitting as the monitor's rows read it: keyed by the student. */
function rowOf(app: App, paper: StoredRecord, sitting: RecordData) {
  const studentId = idOf(sitting.student) ?? '';
  const student = app.records.get('students', studentId);
  const s = student && !student.deleted ? student.data : {};
  return {
    id: studentId,
    firstName: s.firstName ?? null,
    lastName: s.lastName ?? null,
    class: num(sitting.class) ?? num(objectInput(s).classNum) ?? null,
    isExternalCandidate: s.isExternalCandidate === true,
    examAccessCode: sitting.examAccessCode ?? null,
    status: sitting.status ?? 'NOT_STARTED',
    questionsAnswered: num(sitting.questionsAnswered) ?? 0,
    totalQuestions: num(sitting.totalQuestions),
    violations: num(sitting.violations) ?? 0,
    startedAt: sitting.startedAt ?? null,
    submittedAt: sitting.submittedAt ?? null,
    pausedAt: sitting.pausedAt ?? null,
    timeAllowedSecs: num(sitting.timeAllowedSecs),
    timeUsedSecs: num(sitting.timeUsedSecs) ?? 0,
    extraTimeSecs: num(sitting.extraTimeSecs) ?? 0,
    timeRemaining: remainingOf(sitting),
    override: overrideOf(paper, studentId),
  };
}

/** Tells the paper's room what changed in one sitting, with the paper's figures. */
export function publishSitting(
  app: App,
  school: string,
  paper: StoredRecord,
  sitting: RecordData,
  deleted = false,
) {
  const row = rowOf(app, paper, sitting);
  const { id, ...rest } = row;
  app.emitToRoom(paperRoom(paper.id), 'studentExamSession', {
    session: { studentId: id, ...rest, deleted },
    stats: statsOf(app, school, paper.id),
  });
}

function paperOf(ctx: RequestCtx, claims: TokenClaims, id: unknown) {
  return liveRecord(ctx, claims, 'exam_types', id, 'Exam type');
}

function examSessionStats(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const paper = paperOf(ctx, claims, args.examTypeId);
  return statsOf(ctx.app, claims.school, paper.id);
}

function examStudentSession(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const paper = paperOf(ctx, claims, input.examTypeId);
  const rows = sittingsOf(ctx.app, claims.school, paper.id).map((s) =>
    rowOf(ctx.app, paper, s.data),
  );
  return pageOf(rows as unknown as RecordData[], { limit: input.limit ?? 500, page: input.page });
}

interface Action {
  from: string[];
  refusal: string;
  patch: (d: RecordData, input: Input, now: string) => RecordData;
  message: string;
}

const ACTIONS: Record<string, Action> = {
  pauseStudentExam: {
    from: ['ACTIVE'],
    refusal: 'Only an active exam can be paused.',
    patch: (_d, _i, now) => ({ status: 'PAUSED', pausedAt: now }),
    message: 'Pause successful',
  },
  resumeStudentExam: {
    from: ['PAUSED'],
    refusal: 'Only a paused exam can be resumed.',
    patch: () => ({ status: 'ACTIVE', pausedAt: null }),
    message: 'Resume successful',
  },
  forceSubmitStudentExam: {
    from: ['ACTIVE', 'PAUSED'],
    refusal: 'Only an exam in progress can be submitted.',
    patch: (_d, _i, now) => ({ status: 'SUBMITTED', submittedAt: now, pausedAt: null }),
    message: 'Force submit successful',
  },
  extendStudentExamTime: {
    from: ['ACTIVE', 'PAUSED'],
    refusal: 'Only an exam in progress can be given more time.',
    patch: (d, input) => {
      const minutes = Number(input.minutes);
      if (!Number.isInteger(minutes) || minutes < 1 || minutes > 600)
        throw badInput('Extend by 1 to 600 whole minutes.');
      return { extraTimeSecs: (num(d.extraTimeSecs) ?? 0) + minutes * 60 };
    },
    message: 'Extend time successful',
  },
};

function sittingFor(ctx: RequestCtx, claims: TokenClaims, input: Input) {
  const paper = paperOf(ctx, claims, input.examType);
  const exam = trimmedText(input.exam);
  if (exam && idOf(paper.data.exam) !== exam)
    throw badInput('This exam type belongs to another assessment.');
  const student = trimmedText(input.student);
  const sitting = sittingsOf(ctx.app, claims.school, paper.id).find(
    (s) => idOf(s.data.student) === student,
  );
  if (!sitting) throw notFound('This student has no session for this exam type.');
  return { paper, sitting };
}

function act(name: string) {
  const action = ACTIONS[name];
  return (args: Input, ctx: RequestCtx) => {
    const input = objectInput(args.input);
    const claims = adminOf(ctx, input);
    const { paper, sitting } = sittingFor(ctx, claims, input);
    const status = trimmedText(sitting.data.status) || 'NOT_STARTED';
    if (!action.from.includes(status)) throw badInput(action.refusal);
    const now = serverNow(ctx.app).toISOString();
    const patch = action.patch(sitting.data, input, now);
    enforce(sittingWriteRule, writeAttempt(ctx.app, claims, STORE, 'update', sitting, patch));
    const saved = ctx.app.writer.update(sitting, patch);
    ctx.app.writer.notify(claims.school, [STORE]);
    publishSitting(ctx.app, claims.school, paper, saved.data);
    return { success: true, message: action.message };
  };
}

/** Marks a submitted sitting again by the keys as they stand now, and says how many answers moved. */
function regradeStudentExamSession(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const { paper, sitting } = sittingFor(ctx, claims, input);
  if ((trimmedText(sitting.data.status) || 'NOT_STARTED') !== 'SUBMITTED')
    throw badInput('Only a submitted exam can be regraded.');
  const now = serverNow(ctx.app).toISOString();
  const student = idOf(sitting.data.student) ?? '';
  const message = regradeSitting(ctx.app, claims.school, paper.id, student, now);
  const saved = ctx.app.writer.update(sitting, { regradedAt: now });
  ctx.app.writer.notify(claims.school, [STORE]);
  publishSitting(ctx.app, claims.school, paper, saved.data);
  return { success: true, message };
}

function deleteStudentExamSession(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const { paper, sitting } = sittingFor(ctx, claims, input);
  const student = idOf(sitting.data.student);
  const sets = new Set(
    liveOf(ctx.app, claims.school, 'questions')
      .filter((q) => idOf(q.data.examType) === paper.id)
      .map((q) => q.id),
  );
  // The sitting's marks go with it, so the student starts again from nothing.
  for (const g of liveOf(ctx.app, claims.school, 'grade_records'))
    if (idOf(g.data.student) === student && sets.has(idOf(g.data.question) ?? ''))
      ctx.app.writer.remove(g);
  const gone = ctx.app.writer.remove(sitting);
  ctx.app.writer.notify(claims.school, [STORE, 'grade_records']);
  publishSitting(ctx.app, claims.school, paper, gone.data, true);
  return { success: true, message: 'Session deleted' };
}

function wholeOrNull(v: unknown, min: number, what: string): number {
  const n = Number(v);
  if (!Number.isInteger(n) || n < min)
    throw badInput(`${what} must be a whole number from ${min}.`);
  return n;
}

function studentOverrideUpdate(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const paper = paperOf(ctx, claims, input.examTypeId);
  const exam = trimmedText(input.examId);
  if (exam && idOf(paper.data.exam) !== exam)
    throw badInput('This exam type belongs to another assessment.');
  const student = liveRecord(ctx, claims, 'students', input.studentId, 'Student').id;
  const override = {
    student,
    extraTime: wholeOrNull(input.extraTime ?? 0, 0, 'Extra time'),
    attemptLimit: wholeOrNull(input.attemptLimit ?? 1, 1, 'The attempt limit'),
    allowAccess: input.allowAccess !== false,
  };
  const list = (Array.isArray(paper.data.studentOverrides) ? paper.data.studentOverrides : [])
    .map(objectInput)
    .filter((o) => idOf(o.student) !== student);
  const saved = ctx.app.writer.update(paper, {
    studentOverrides: [...list, override] as unknown as RecordData[],
  });
  ctx.app.writer.notify(claims.school, ['exam_types']);
  const sitting = sittingsOf(ctx.app, claims.school, paper.id).find(
    (s) => idOf(s.data.student) === student,
  );
  if (sitting) publishSitting(ctx.app, claims.school, saved, sitting.data);
  return { success: true, message: 'Override saved' };
}

function studentExamPerformance(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = adminOf(ctx, input);
  const paper = paperOf(ctx, claims, input.examTypeId);
  const student = trimmedText(input.studentId);
  const sets = new Map(
    liveOf(ctx.app, claims.school, 'questions')
      .filter((q) => idOf(q.data.examType) === paper.id)
      .map((q) => [q.id, q]),
  );
  return liveOf(ctx.app, claims.school, 'grade_records')
    .filter((g) => idOf(g.data.student) === student && sets.has(idOf(g.data.question) ?? ''))
    .map((g) => {
      const set = sets.get(idOf(g.data.question) as string) as StoredRecord;
      return {
        id: g.id,
        subject: idOf(set.data.subject) ?? idOf(g.data.subject),
        paper: set.data.paper ?? null,
        totalQuestions: num(g.data.totalQuestions) ?? num(set.data.totalQuestions),
        totalPoints: num(g.data.totalPoints) ?? num(set.data.totalPoints),
        percentage: num(g.data.percentage),
        reviewStatus: g.data.reviewStatus ?? 'PENDING',
      };
    });
}

export const examSessionFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    examSessionStats: { type: 'ExamSessionStats', resolve: examSessionStats },
    examStudentSession: { type: 'StudentExamSessionPage', resolve: examStudentSession },
    studentExamPerformance: { type: 'StudentExamPerformance', resolve: studentExamPerformance },
  },
  mutation: {
    ...Object.fromEntries(
      Object.keys(ACTIONS).map((name) => [name, { type: 'ActionResult', resolve: act(name) }]),
    ),
    regradeStudentExamSession: { type: 'ActionResult', resolve: regradeStudentExamSession },
    deleteStudentExamSession: { type: 'ActionResult', resolve: deleteStudentExamSession },
    studentOverrideUpdate: { type: 'ActionResult', resolve: studentOverrideUpdate },
  },
};

/** The moves of a sitting's status, each from the states it may leave. */
const SITTING_MOVES: Record<string, { from: string[]; refusal: string }> = Object.fromEntries(
  Object.values(ACTIONS)
    .map((a) => [statusOf(a.patch({}, { minutes: 1 }, '').status), a] as const)
    .filter(([to]) => to !== '')
    .map(([to, a]) => [to, { from: a.from, refusal: a.refusal }]),
);

/**
 * Every write of a student's exam sitting: pausing, resuming and submitting move its status
 * only from the states the monitor's actions leave; a submitted sitting is not reopened.
 */
export const sittingWriteRule: WriteRule = (attempt) => {
  if (attempt.action !== 'update' || !changes(attempt, 'status')) return null;
  const to = statusOf(attempt.change?.status);
  const from = statusOf(attempt.before?.status) || 'NOT_STARTED';
  if (to === from) return null;
  const move = SITTING_MOVES[to];
  if (!move) return refuseInput('A sitting moves only by pausing, resuming or submitting it.');
  return move.from.includes(from) ? null : refuseInput(move.refusal);
};
