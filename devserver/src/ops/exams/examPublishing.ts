import type { RequestCtx } from '../../appTypes.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { requireAuth } from '../platform/guard.js';
import { dayKeyOf, serverNow } from '../platform/serverClock.js';
import { schoolZoneOf, wallClockOf } from '../platform/schoolClock.js';
import { adminOf, idOf, type Input, liveRecord } from '../platform/schoolRecords.js';
import { objectInput, trimmedText } from '../platform/input.js';

// An assessment's timetable, built from its papers' calendar entries, its publishing, and the
// release of its results. Who is told and when is the server's: students, parents and staff
// hear of a published timetable two weeks before its first paper.

const ANNOUNCE_AHEAD_MS = 14 * 86_400_000;

const live = (ctx: RequestCtx, school: string, store: string) =>
  ctx.app.records.list(store, { school }).filter((r) => !r.deleted);

const nowMs = (ctx: RequestCtx) => serverNow(ctx.app).getTime();

const two = (n: number) => String(n).padStart(2, '0');
/** "09:00" of a moment on the school's clock. */
const clock = (d: Date, zone: string | undefined) => {
  const { minutes } = wallClockOf(d, zone);
  return `${two(Math.floor(minutes / 60))}:${two(minutes % 60)}`;
};
/** "Wednesday, 4 March 2026" of a day key. */
const dayLabel = (dayKey: string) =>
  new Date(`${dayKey}T00:00:00.000Z`).toLocaleDateString('en-GB', {
    weekday: 'long',
    day: 'numeric',
    month: 'long',
    year: 'numeric',
    timeZone: 'UTC',
  });

function timeOf(v: unknown): Date | null {
  if (!trimmedText(v)) return null;
  const d = new Date(String(v));
  return Number.isNaN(d.getTime()) ? null : d;
}

function classLabel(ctx: RequestCtx, school: string, level: unknown): string | null {
  if (!Number.isInteger(level)) return null;
  const classes = objectInput(
    objectInput(ctx.app.records.get('schools', school)?.data).educationSystem,
  ).classes;
  const named = Array.isArray(classes) ? classes[level as number] : null;
  return typeof named === 'string' && named ? named : `Class ${(level as number) + 1}`;
}

interface TimetablePaper {
  id: string;
  name: string;
  start: string | null;
  end: string | null;
  startLabel: string | null;
  endLabel: string | null;
  timeAllowed: number | null;
  subjects: Array<{ id: string; name: string }>;
  classes: string[];
}

function timetableOf(ctx: RequestCtx, school: string, exam: StoredRecord) {
  const papers = live(ctx, school, 'exam_types').filter((p) => idOf(p.data.exam) === exam.id);
  const sets = live(ctx, school, 'questions').filter((q) => idOf(q.data.exam) === exam.id);
  const subjects = new Map(
    live(ctx, school, 'subjects').map((s) => [s.id, trimmedText(s.data.name)]),
  );
  const zone = schoolZoneOf(ctx.app, school);
  const problems: string[] = [];
  const days = new Map<string, { date: string; label: string; papers: TimetablePaper[] }>();
  for (const paper of papers) {
    const name = trimmedText(paper.data.type) || 'Paper';
    const entryId = idOf(paper.data.event);
    const entry = entryId ? ctx.app.records.get('events', entryId) : null;
    const start = entry && !entry.deleted ? timeOf(entry.data.startTime) : null;
    const end = entry && !entry.deleted ? timeOf(entry.data.endTime) : null;
    if (!start || !end) problems.push(`"${name}" has no date and times yet.`);
    const own = sets.filter((q) => idOf(q.data.examType) === paper.id);
    for (const set of own)
      if (trimmedText(set.data.status).toUpperCase() === 'DRAFT')
        problems.push(
          `A question set of "${name}" (${subjects.get(idOf(set.data.subject) ?? '') || 'no subject'}) is still DRAFT.`,
        );
    const paperSubjects = [...new Set(own.map((q) => idOf(q.data.subject)).filter(Boolean))].map(
      (id) => ({ id: id as string, name: subjects.get(id as string) ?? '' }),
    );
    const classes = [
      ...new Set(own.map((q) => classLabel(ctx, school, q.data.classNum)).filter(Boolean)),
    ] as string[];
    const seconds = Number(paper.data.timeAllowed);
    const row: TimetablePaper = {
      id: paper.id,
      name,
      start: start?.toISOString() ?? null,
      end: end?.toISOString() ?? null,
      startLabel: start ? clock(start, zone) : null,
      endLabel: end ? clock(end, zone) : null,
      timeAllowed: Number.isFinite(seconds) && seconds > 0 ? Math.round(seconds / 60) : null,
      subjects: paperSubjects,
      classes,
    };
    // A paper with times sits on the school's day of its start; a date alone is that day.
    const key = start ? wallClockOf(start, zone).dayKey : dayKeyOf(entry?.data.startDate);
    if (!key) continue;
    const day = days.get(key) ?? { date: key, label: dayLabel(key), papers: [] };
    day.papers.push(row);
    days.set(key, day);
  }
  const ordered = [...days.values()].sort((a, b) => a.date.localeCompare(b.date));
  for (const day of ordered)
    day.papers.sort((a, b) => (a.start ?? '').localeCompare(b.start ?? ''));
  return {
    problems,
    days: ordered.map((d) => {
      const seen = new Map<string, { id: string; name: string }>();
      for (const p of d.papers) for (const s of p.subjects) seen.set(s.id, s);
      return { ...d, subjects: [...seen.values()] };
    }),
  };
}

function firstPaperAt(days: Array<{ papers: TimetablePaper[] }>): number | null {
  const starts = days.flatMap((d) => d.papers.map((p) => (p.start ? Date.parse(p.start) : NaN)));
  const known = starts.filter((t) => Number.isFinite(t));
  return known.length ? Math.min(...known) : null;
}

/**
 * A published timetable is announced once its first paper is within two weeks; reading it is
 * when the server notices, as its daily job would.
 */
function announcedIfDue(ctx: RequestCtx, exam: StoredRecord, first: number | null): StoredRecord {
  if (exam.data.isPublished !== true || exam.data.announcedOn) return exam;
  if (first === null || first - nowMs(ctx) > ANNOUNCE_AHEAD_MS) return exam;
  const saved = ctx.app.writer.update(exam, { announcedOn: new Date(nowMs(ctx)).toISOString() });
  ctx.app.writer.notify(exam.school as string, ['exams']);
  return saved;
}

/** The administrator reads any timetable; the school's other members only a published one. */
function examTimetable(args: Input, ctx: RequestCtx) {
  const claims = requireAuth(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.id ?? args.examId ?? args.exam, 'Assessment');
  if (claims.role !== 'admin' && exam.data.isPublished !== true)
    throw notFound('This exam timetable is not published yet.');
  const table = timetableOf(ctx, claims.school, exam);
  const current = announcedIfDue(ctx, exam, firstPaperAt(table.days));
  return {
    examId: exam.id,
    examName: trimmedText(exam.data.name),
    isPublished: current.data.isPublished === true,
    publishedOn: current.data.publishedOn ?? null,
    announcedOn: current.data.announcedOn ?? null,
    ...table,
  };
}

const publishing = (exam: StoredRecord) => ({
  id: exam.id,
  isPublished: exam.data.isPublished === true,
  publishedOn: exam.data.publishedOn ?? null,
  announcedOn: exam.data.announcedOn ?? null,
});

function publishExam(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.id, 'Assessment');
  const table = timetableOf(ctx, claims.school, exam);
  if (table.problems.length) throw badInput(table.problems[0]);
  if (!table.days.length) throw badInput('Add a paper with its date and times first.');
  const saved = ctx.app.writer.update(exam, {
    isPublished: true,
    publishedOn: new Date(nowMs(ctx)).toISOString(),
    announcedOn: null,
  });
  const announced = announcedIfDue(ctx, saved, firstPaperAt(table.days));
  ctx.app.writer.notify(claims.school, ['exams']);
  return publishing(announced);
}

function unpublishExam(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.id, 'Assessment');
  const saved = ctx.app.writer.update(exam, {
    isPublished: false,
    publishedOn: null,
    announcedOn: null,
  });
  ctx.app.writer.notify(claims.school, ['exams']);
  return publishing(saved);
}

function gradingOf(exam: StoredRecord) {
  return objectInput(objectInput(exam.data.settings).grading);
}

function resultsStatus(ctx: RequestCtx, exam: StoredRecord) {
  const grading = gradingOf(exam);
  const mode = trimmedText(grading.releaseMode) || 'AFTER_SUBMISSION';
  const stored = exam.data.resultsReleased;
  const until =
    stored === undefined
      ? (grading.resultReleaseDate ?? null)
      : (exam.data.resultsReleaseOn ?? null);
  const untilMs = until ? Date.parse(String(until)) : NaN;
  const due = Number.isFinite(untilMs) && untilMs <= nowMs(ctx);
  const released = stored === true || due || (stored === undefined && mode !== 'SCHEDULED');
  const submitted = live(ctx, exam.school as string, 'student_exam_sessions').filter(
    (s) => idOf(s.data.exam) === exam.id && trimmedText(s.data.status) === 'SUBMITTED',
  ).length;
  return {
    examId: exam.id,
    released,
    releasesOn: released ? null : until,
    releaseMode: mode,
    showScore: grading.showScore !== false,
    submitted,
  };
}

function examResultsStatus(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.id ?? args.examId ?? args.exam, 'Assessment');
  return resultsStatus(ctx, exam);
}

const release = (exam: StoredRecord) => ({
  id: exam.id,
  resultsReleased: exam.data.resultsReleased === true,
  resultsReleaseOn: exam.data.resultsReleaseOn ?? null,
});

function releaseExamResults(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.exam, 'Assessment');
  const saved = ctx.app.writer.update(exam, { resultsReleased: true, resultsReleaseOn: null });
  ctx.app.writer.notify(claims.school, ['exams']);
  return release(saved);
}

function holdExamResults(args: Input, ctx: RequestCtx) {
  const claims = adminOf(ctx);
  const exam = liveRecord(ctx, claims, 'exams', args.exam, 'Assessment');
  let until: string | null = null;
  if (args.until !== null && args.until !== undefined && args.until !== '') {
    const at = timeOf(args.until);
    if (!at) throw badInput('The hold date is not a date.');
    if (at.getTime() <= nowMs(ctx)) throw badInput('Hold results until a time still to come.');
    until = at.toISOString();
  }
  const saved = ctx.app.writer.update(exam, { resultsReleased: false, resultsReleaseOn: until });
  ctx.app.writer.notify(claims.school, ['exams']);
  return release(saved);
}

export const examPublishingFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    examTimetable: { type: 'ExamTimetable', resolve: examTimetable },
    examResultsStatus: { type: 'ExamResultsStatus', resolve: examResultsStatus },
  },
  mutation: {
    publishExam: { type: 'ExamPublishing', resolve: publishExam },
    unpublishExam: { type: 'ExamPublishing', resolve: unpublishExam },
    releaseExamResults: { type: 'ExamResultsRelease', resolve: releaseExamResults },
    holdExamResults: { type: 'ExamResultsRelease', resolve: holdExamResults },
  },
};
