import { ROLE_STORE } from '../../accounts.js';
import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput, forbidden } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import { newId } from '../../ids.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { requireAuth, requireRole } from '../platform/guard.js';
import { idOf, type Input, liveRecord } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { refuseForbidden, type WriteRule } from '../../rules/writeRule.js';
import { holdsPermission } from '../staff/staffPermission.js';
import { objectInput, recordList, trimmedText } from '../platform/input.js';
import {
  isKeyed,
  keyedFeedback,
  keyedScore,
  pointsOf,
  questionsOf,
} from '../grading/keyMarking.js';

// Reviewing marked scripts, and the two controls on marks after the fact: a teacher changes a
// grade once, then needs the administrator's leave for each further change; and a teacher's
// delete is only a request that the administrator (or staff holding EDIT_RESULTS) decides.

const GRADES = 'grade_records';
const STORES = [GRADES];
const EDIT_RESULTS = ['EDIT_RESULTS'];
const MAX_TEXT = 2000;

export const LOCKED_MESSAGE =
  'This grade has already been modified once. Request permission from your admin to edit it again.';

interface Reached {
  claims: TokenClaims;
  grade: StoredRecord;
  set: RecordData | null;
}

const numberOrNull = (v: unknown): number | null =>
  typeof v === 'number' && Number.isFinite(v) ? v : null;

const round2 = (n: number) => Math.round(n * 100) / 100;

function boundedText(v: unknown, what: string): string {
  const t = trimmedText(v);
  if (t.length > MAX_TEXT) throw badInput(`The ${what} must be at most ${MAX_TEXT} characters.`);
  return t;
}

/** The question set a grade marks, when it still exists. */
function setOf(app: App, grade: StoredRecord): RecordData | null {
  const id = idOf(grade.data.question);
  const set = id ? app.records.get('questions', id) : null;
  return set && !set.deleted && set.school === grade.school ? set.data : null;
}

/** A grade of the caller's school: any for the administrator, a teacher's only on their own sets. */
function reachGrade(ctx: RequestCtx, id: unknown): Reached {
  const claims = requireRole(ctx, 'admin', 'teacher');
  const grade = liveRecord(ctx, claims, GRADES, id, 'Grade');
  const set = setOf(ctx.app, grade);
  if (claims.role === 'teacher' && (!set || idOf(set.teacher) !== claims.sub))
    throw forbidden('This grade belongs to a question set of another teacher.');
  return { claims, grade, set };
}

/** The administrator, or staff whose record holds EDIT_RESULTS: those who decide requests. */
function requireDecider(ctx: RequestCtx): TokenClaims {
  const claims = requireAuth(ctx);
  if (!holdsPermission(ctx, claims, EDIT_RESULTS))
    throw forbidden('Only the admin and staff allowed to edit results decide these requests.');
  return claims;
}

const isLockedFor = (claims: TokenClaims, grade: RecordData) =>
  claims.role !== 'admin' && grade.modificationLock === 'LOCKED';

function refuseWhenLocked(claims: TokenClaims, grade: RecordData) {
  if (isLockedFor(claims, grade)) throw forbidden(LOCKED_MESSAGE);
}

/** The points a script could earn: its answers' maxima, else the AI's, else the set's. */
function maxPointsOf(grade: RecordData, set: RecordData | null, answers: RecordData[]): number {
  const maxima = answers.map((a) => numberOrNull(a.aiMaxPossibleScore));
  if (maxima.length && maxima.every((m) => m !== null))
    return maxima.reduce((s: number, m) => s + (m ?? 0), 0);
  return (
    numberOrNull(grade.aiMaxPossibleScore) ??
    numberOrNull(set?.totalPoints) ??
    numberOrNull(grade.totalPoints) ??
    0
  );
}

const percentageOf = (score: number, max: number) => (max > 0 ? round2((score / max) * 100) : 0);

/**
 * The fields a change of marks writes besides the marks: a teacher's change of an open grade
 * locks it and spends the leave an approved request gave; every change is kept in the history.
 */
function changeTrail(
  app: App,
  claims: TokenClaims,
  grade: RecordData,
  action: string,
  newPercentage: number,
): RecordData {
  const now = serverNow(app).toISOString();
  const entry = {
    id: newId(),
    action,
    previousPercentage: numberOrNull(grade.percentage),
    newPercentage,
    reason: trimmedText(grade.modificationRequestReason) || null,
    modifiedAt: now,
    modifiedBy: claims.sub,
  };
  const trail: RecordData = {
    modificationHistory: [...recordList(grade.modificationHistory), entry],
  };
  if (claims.role !== 'admin') {
    trail.modificationLock = 'LOCKED';
    trail.modificationRequestReason = null;
  }
  return trail;
}

function reviewGrade(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, grade, set } = reachGrade(ctx, input.gradeId);
  const adjustments = input.adjustments === undefined ? [] : input.adjustments;
  if (adjustments !== null && !Array.isArray(adjustments))
    throw badInput('The adjustments must be a list.');
  const feedback = boundedText(input.teacherOverallFeedback, 'overall feedback');
  const now = serverNow(ctx.app).toISOString();
  const reviewed: RecordData = {
    reviewedBy: claims.sub,
    reviewedAt: now,
    ...(feedback ? { teacherOverallFeedback: feedback } : {}),
  };
  const changes = recordList(adjustments);
  if (changes.length === 0) {
    // Approving the marks as they stand changes no mark, so the lock does not hold it back.
    const saved = ctx.app.writer.update(grade, { ...reviewed, reviewStatus: 'APPROVED' });
    ctx.app.writer.notify(claims.school, STORES);
    return saved.data;
  }
  refuseWhenLocked(claims, grade.data);
  const answers = recordList(grade.data.aiAnswers).map((a) => ({ ...a }));
  for (const change of changes) {
    const answer = answers.find((a) => a.questionId === trimmedText(change.questionId));
    if (!answer) throw badInput('An adjustment names a question this script does not answer.');
    const score = change.teacherAdjustedScore;
    const max = numberOrNull(answer.aiMaxPossibleScore);
    if (typeof score !== 'number' || !Number.isFinite(score) || score < 0)
      throw badInput('An adjusted score must be a number from 0.');
    if (max !== null && score > max)
      throw badInput(`An adjusted score cannot be above the question's ${max} points.`);
    answer.teacherAdjustedScore = score;
    answer.teacherFeedback = boundedText(change.teacherFeedback, 'feedback') || null;
  }
  const total = answers.reduce(
    (s, a) => s + (numberOrNull(a.teacherAdjustedScore) ?? numberOrNull(a.aiTotalScore) ?? 0),
    0,
  );
  const percentage = percentageOf(total, maxPointsOf(grade.data, set, answers));
  const action = claims.role === 'admin' ? 'ADMIN_EDIT' : 'TEACHER_EDIT';
  const saved = ctx.app.writer.update(grade, {
    ...reviewed,
    ...changeTrail(ctx.app, claims, grade.data, action, percentage),
    aiAnswers: answers,
    teacherTotalScore: round2(total),
    percentage,
    reviewStatus: 'EDITED',
  });
  ctx.app.writer.notify(claims.school, STORES);
  return saved.data;
}

export const STAND_IN_FEEDBACK =
  'Marked without AI on this server: half the points until a teacher reviews it.';

/**
 * A fresh marking of a script. No AI here: a choice question is marked by its key, any other
 * answer earns half its points until a teacher reviews it.
 */
function markAnswers(set: RecordData | null, submitted: RecordData[]) {
  return questionsOf(set).map((q) => {
    const points = pointsOf(q);
    const given = submitted.find((a) => a.id === q.id);
    const keyed = isKeyed(q);
    const score = !given ? 0 : keyed ? keyedScore(q, given.answer) : points / 2;
    const feedback = keyed ? keyedFeedback(score) : STAND_IN_FEEDBACK;
    return {
      questionId: q.id,
      aiUsed: true,
      aiCriteria: [],
      aiFeedback: feedback,
      aiTotalScore: score,
      aiMaxPossibleScore: points,
      teacherAdjustedScore: null,
      teacherFeedback: null,
    };
  });
}

function reGradeResponse(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, grade, set } = reachGrade(ctx, input.gradeId);
  const setId = trimmedText(input.questionId);
  if (setId && setId !== idOf(grade.data.question))
    throw badInput('The script was not written for this question set.');
  if (!set) throw badInput('The question set of this script no longer exists.');
  refuseWhenLocked(claims, grade.data);
  if (input.submittedAnswers !== undefined && !Array.isArray(input.submittedAnswers))
    throw badInput('The submitted answers must be a list.');
  const submitted = Array.isArray(input.submittedAnswers)
    ? recordList(input.submittedAnswers)
    : recordList(grade.data.submittedAnswers);
  const answers = markAnswers(set, submitted);
  const total = answers.reduce((s, a) => s + a.aiTotalScore, 0);
  const max = answers.reduce((s, a) => s + a.aiMaxPossibleScore, 0);
  const percentage = percentageOf(total, max);
  const action = claims.role === 'admin' ? 'ADMIN_REGRADE' : 'REGRADE';
  const saved = ctx.app.writer.update(grade, {
    ...changeTrail(ctx.app, claims, grade.data, action, percentage),
    submittedAnswers: submitted.map((a) => {
      const mark = answers.find((m) => m.questionId === a.id);
      return { ...a, score: mark?.aiTotalScore ?? 0, feedback: mark?.aiFeedback ?? null };
    }),
    aiUsed: true,
    aiAnswers: answers,
    aiTotalScore: round2(total),
    aiMaxPossibleScore: max,
    aiOverallFeedback: `Scored ${round2(total)} of ${max} points.`,
    teacherTotalScore: null,
    percentage,
    reviewStatus: 'PENDING',
    regradedAt: serverNow(ctx.app).toISOString(),
  });
  ctx.app.writer.notify(claims.school, STORES);
  return saved.data;
}

const answer = (success: boolean, id: string, message: string, extra: RecordData = {}) => ({
  success,
  id,
  message,
  ...extra,
});

/** What a teacher's request writes on the grade: that it waits, who asked, when and why. */
function requested(
  ctx: RequestCtx,
  claims: TokenClaims,
  kind: 'modification' | 'deletion',
  reason: unknown,
): RecordData {
  const modification = kind === 'modification';
  return {
    [modification ? 'modificationRequestStatus' : 'deletionStatus']: 'PENDING',
    [`${kind}RequestedBy`]: claims.sub,
    [`${kind}RequestedAt`]: serverNow(ctx.app).toISOString(),
    [modification ? 'modificationRequestReason' : 'deletionReason']:
      boundedText(reason, 'reason') || null,
    [`${kind}RejectionReason`]: null,
  };
}

function requestGradeModification(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const { claims, grade } = reachGrade(ctx, input.gradeId);
  if (claims.role === 'admin') throw badInput('The admin changes a grade without asking.');
  if (grade.data.modificationLock !== 'LOCKED')
    throw badInput('This grade may be changed already; there is nothing to ask.');
  if (grade.data.modificationRequestStatus === 'PENDING')
    return answer(false, grade.id, 'A request to modify this grade is already waiting.');
  ctx.app.writer.update(grade, requested(ctx, claims, 'modification', input.reason));
  ctx.app.writer.notify(claims.school, STORES);
  return answer(true, grade.id, 'Modification requested');
}

function pendingGrade(ctx: RequestCtx, claims: TokenClaims, id: unknown, field: string) {
  const grade = liveRecord(ctx, claims, GRADES, id, 'Grade');
  if (grade.data[field] !== 'PENDING') throw badInput('No request is waiting on this grade.');
  return grade;
}

function reviewGradeModificationRequest(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = requireDecider(ctx);
  const grade = pendingGrade(ctx, claims, input.gradeId, 'modificationRequestStatus');
  const approve = input.approve === true;
  const decided = {
    modificationReviewedBy: claims.sub,
    modificationReviewedAt: serverNow(ctx.app).toISOString(),
  };
  ctx.app.writer.update(
    grade,
    approve
      ? { ...decided, modificationRequestStatus: 'NONE', modificationLock: 'OPEN' }
      : { ...decided, modificationRequestStatus: 'REJECTED' },
  );
  ctx.app.writer.notify(claims.school, STORES);
  return answer(true, grade.id, approve ? 'Modification approved' : 'Modification rejected');
}

function gradeDelete(args: Input, ctx: RequestCtx) {
  const { claims, grade } = reachGrade(ctx, args.id);
  if (claims.role === 'admin') {
    ctx.app.writer.remove(grade);
    ctx.app.writer.notify(claims.school, [...STORES, 'questions']);
    return answer(true, grade.id, 'Grade deleted', { deleted: true });
  }
  if (grade.data.deletionStatus !== 'PENDING') {
    ctx.app.writer.update(grade, requested(ctx, claims, 'deletion', args.reason));
    ctx.app.writer.notify(claims.school, STORES);
  }
  return answer(true, grade.id, 'Deletion requested', { deleted: false });
}

function reviewGradeDeletion(args: Input, ctx: RequestCtx) {
  const input = objectInput(args.input);
  const claims = requireDecider(ctx);
  const grade = pendingGrade(ctx, claims, input.gradeId, 'deletionStatus');
  if (input.approve === true) {
    ctx.app.writer.remove(grade);
    ctx.app.writer.notify(claims.school, [...STORES, 'questions']);
    return answer(true, grade.id, 'Deletion approved', { deleted: true });
  }
  ctx.app.writer.update(grade, {
    deletionStatus: 'REJECTED',
    deletionReviewedBy: claims.sub,
    deletionReviewedAt: serverNow(ctx.app).toISOString(),
  });
  ctx.app.writer.notify(claims.school, STORES);
  return answer(true, grade.id, 'Deletion rejected', { deleted: false });
}

function nameOf(app: App, store: string, id: unknown): string | null {
  const rec = typeof id === 'string' && id ? app.records.get(store, id) : null;
  if (!rec || rec.deleted) return null;
  const d = rec.data;
  const person = [trimmedText(d.firstName), trimmedText(d.lastName)].filter(Boolean).join(' ');
  return person || trimmedText(d.name) || null;
}

/** Whoever asked: a teacher, a staff member or the administrator. */
function askerName(app: App, id: unknown): string | null {
  for (const store of Object.values(ROLE_STORE)) {
    const name = nameOf(app, store, id);
    if (name) return name;
  }
  return null;
}

function gradeChangeRequests(_args: Input, ctx: RequestCtx) {
  const claims = requireDecider(ctx);
  const app = ctx.app;
  const rows: RecordData[] = [];
  for (const { id, deleted, data: g } of app.records.list(GRADES, { school: claims.school })) {
    if (deleted) continue;
    const set = idOf(g.question) ? app.records.get('questions', idOf(g.question)!) : null;
    const total =
      numberOrNull(g.aiMaxPossibleScore) ??
      numberOrNull(set?.data.totalPoints) ??
      numberOrNull(g.totalPoints);
    const percentage = numberOrNull(g.percentage);
    const score =
      numberOrNull(g.teacherTotalScore) ??
      numberOrNull(g.aiTotalScore) ??
      (percentage !== null && total !== null ? round2((percentage / 100) * total) : percentage);
    const base = {
      gradeId: id,
      studentName: nameOf(app, 'students', idOf(g.student)),
      subjectName: nameOf(app, 'subjects', idOf(g.subject) ?? idOf(set?.data.subject)),
      score,
      total,
    };
    if (g.deletionStatus === 'PENDING')
      rows.push({
        ...base,
        kind: 'DELETE',
        reason: g.deletionReason ?? null,
        requestedByName: askerName(app, idOf(g.deletionRequestedBy)),
        requestedAt: g.deletionRequestedAt ?? null,
      });
    if (g.modificationRequestStatus === 'PENDING')
      rows.push({
        ...base,
        kind: 'CHANGE',
        reason: g.modificationRequestReason ?? null,
        requestedByName: askerName(app, idOf(g.modificationRequestedBy)),
        requestedAt: g.modificationRequestedAt ?? null,
      });
  }
  return rows.sort((a, b) =>
    String(a.requestedAt ?? '').localeCompare(String(b.requestedAt ?? '')),
  );
}

export const gradeReviewFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: { gradeChangeRequests: { type: 'GradeChangeRequest', resolve: gradeChangeRequests } },
  mutation: {
    reviewGrade: { type: 'GradeRecord', resolve: reviewGrade },
    reGradeResponse: { type: 'GradeRecord', resolve: reGradeResponse },
    requestGradeModification: { type: 'GradeActionResult', resolve: requestGradeModification },
    reviewGradeModificationRequest: {
      type: 'GradeActionResult',
      resolve: reviewGradeModificationRequest,
    },
    gradeDelete: { type: 'GradeDeleteResult', resolve: gradeDelete },
    reviewGradeDeletion: { type: 'GradeDeleteResult', resolve: reviewGradeDeletion },
  },
};

/**
 * A teacher's push may not change or delete a marked script: its marks move only through the
 * review above, where the lock and the deletion request hold.
 */
export const markedScriptPushRule: WriteRule = ({ claims, storage, before }) => {
  if (claims.role === 'admin' || storage !== GRADES || !before || !idOf(before.question))
    return null;
  return refuseForbidden(
    'A marked script changes only through its review, and its removal is a request.',
  );
};
