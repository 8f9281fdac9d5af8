// The school-wide exam figures, read from the local database so that they hold offline:
// assessments filtered by session and term, their sessions, and their graded records by term
// and by subject.
import {
  compareWithPrevious,
  SCORE_BANDS,
  trendOf,
  type Comparison,
  type Trend,
} from './analyticsRules';
import {
  gradedRecords,
  liveRecords,
  refOf,
  sessionFiguresOf,
  summaryOf,
  type GradedRow,
  type GradedScope,
  type Rec,
  type ScoreSummary,
  type SessionFigures,
} from './examAnalyticsQueries';

export interface SchoolFilter {
  school: string;
  session?: string | null;
  term?: string | null;
}

const chosen = (v: string | null | undefined) => v !== null && v !== undefined && v !== '';

async function assessmentsOf(f: SchoolFilter): Promise<Rec[]> {
  return (await liveRecords('exams')).filter(
    (e) =>
      refOf(e, 'school') === f.school &&
      (!chosen(f.session) || refOf(e, 'session') === f.session) &&
      (!chosen(f.term) || refOf(e, 'term') === f.term),
  );
}

const flag = (v: unknown) => v === true || v === 1;

export type AssessmentStatus = 'finalized' | 'open' | 'closed';

export function statusOf(exam: Rec): AssessmentStatus {
  if (flag(exam.isFinalized)) return 'finalized';
  return flag(exam.acceptResponses) ? 'open' : 'closed';
}

function groupBy<T>(items: readonly T[], key: (t: T) => string): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  for (const item of items) groups.set(key(item), [...(groups.get(key(item)) ?? []), item]);
  return groups;
}

export interface Overview {
  totalExams: number;
  finalizedCount: number;
  openCount: number;
  closedCount: number;
  totalSessionsRegistered: number;
  totalSessionsSubmitted: number;
  totalViolations: number;
  overallAvgScore: number | null;
  overallPassRate: number | null;
}

export async function overview(f: SchoolFilter): Promise<Overview> {
  const [exams, sessions, rows] = await Promise.all([
    assessmentsOf(f),
    liveRecords('student_exam_sessions'),
    gradedRecords(f),
  ]);
  const ids = new Set(exams.map((e) => String(e.id)));
  const mine = sessions.filter((s) => ids.has(refOf(s, 'exam') ?? ''));
  const figures = sessionFiguresOf(mine);
  const summary = summaryOf(rows);
  return {
    totalExams: exams.length,
    finalizedCount: exams.filter((e) => statusOf(e) === 'finalized').length,
    openCount: exams.filter((e) => statusOf(e) === 'open').length,
    closedCount: exams.filter((e) => statusOf(e) === 'closed').length,
    totalSessionsRegistered: figures.sessionsRegistered,
    totalSessionsSubmitted: figures.sessionsSubmitted,
    totalViolations: Math.round(mine.reduce((s, x) => s + (Number(x.violations) || 0), 0)),
    overallAvgScore: summary.avgScore,
    overallPassRate: summary.passRate,
  };
}

export interface TermPoint {
  termId: string;
  termName: string;
  termStart: string | null;
  avgScore: number;
  sample: number;
}

/** Term averages of the rows, in the order the terms start. */
async function termPoints(rows: readonly GradedRow[]): Promise<TermPoint[]> {
  const terms = new Map((await liveRecords('terms')).map((t) => [String(t.id), t]));
  return [...groupBy(rows, (r) => r.termId ?? '')]
    .map(([termId, list]) => ({
      termId,
      termName: String(terms.get(termId)?.name ?? ''),
      termStart: (terms.get(termId)?.start as string | null | undefined) ?? null,
      avgScore: summaryOf(list).avgScore ?? 0,
      sample: list.length,
    }))
    .sort((a, b) => String(a.termStart ?? '').localeCompare(String(b.termStart ?? '')));
}

export async function termTrend(f: SchoolFilter) {
  const points = await termPoints(await gradedRecords({ school: f.school, session: f.session }));
  return { points, trend: trendOf(points.map((p) => p.avgScore)) };
}

export interface SubjectFigures extends ScoreSummary {
  subjectId: string;
  subjectName: string;
  examsCovered: number;
}

/** Graded records of a scope by subject, lowest average first. */
export async function subjectBreakdown(scope: GradedScope): Promise<SubjectFigures[]> {
  const [rows, subjects] = await Promise.all([gradedRecords(scope), liveRecords('subjects')]);
  const names = new Map(subjects.map((s) => [String(s.id), String(s.name ?? '')]));
  return [...groupBy(rows, (r) => r.subjectId ?? '')]
    .map(([subjectId, list]) => ({
      subjectId,
      subjectName: names.get(subjectId) ?? '',
      examsCovered: new Set(list.map((r) => r.examId)).size,
      ...summaryOf(list),
    }))
    .sort((a, b) => (a.avgScore ?? 0) - (b.avgScore ?? 0));
}

export interface SubjectTrend {
  subjectId: string;
  subjectName: string;
  points: TermPoint[];
  trend: Trend;
  latestAvg: number | null;
  comparison: Comparison;
}

const TREND_ORDER: Trend[] = ['DECLINING', 'STABLE', 'IMPROVING', 'INSUFFICIENT_DATA'];

export async function subjectTrends(f: SchoolFilter): Promise<SubjectTrend[]> {
  const [rows, subjects] = await Promise.all([
    gradedRecords({ school: f.school, session: f.session }),
    liveRecords('subjects'),
  ]);
  const names = new Map(subjects.map((s) => [String(s.id), String(s.name ?? '')]));
  const trends = await Promise.all(
    [...groupBy(rows, (r) => r.subjectId ?? '')].map(async ([subjectId, list]) => {
      const points = await termPoints(list);
      const latest = points.at(-1)?.avgScore ?? null;
      const previous = points.at(-2)?.avgScore ?? null;
      return {
        subjectId,
        subjectName: names.get(subjectId) ?? '',
        points,
        trend: trendOf(points.map((p) => p.avgScore)),
        latestAvg: latest,
        comparison: compareWithPrevious(latest, previous),
      };
    }),
  );
  return trends.sort(
    (a, b) =>
      TREND_ORDER.indexOf(a.trend) - TREND_ORDER.indexOf(b.trend) ||
      (a.comparison.difference ?? 0) - (b.comparison.difference ?? 0) ||
      a.subjectName.localeCompare(b.subjectName),
  );
}

export interface AssessmentFigures extends Omit<SessionFigures, 'avgTimeUsedRatio'> {
  id: string;
  name: string;
  status: AssessmentStatus;
  totalTypes: number;
  avgScore: number | null;
  passRate: number | null;
}

export async function assessmentList(f: SchoolFilter): Promise<AssessmentFigures[]> {
  const [exams, types, sessions, rows] = await Promise.all([
    assessmentsOf(f),
    liveRecords('exam_types'),
    liveRecords('student_exam_sessions'),
    gradedRecords(f),
  ]);
  return exams
    .map((e) => {
      const id = String(e.id);
      const { sessionsRegistered, sessionsSubmitted, avgViolations } = sessionFiguresOf(
        sessions.filter((s) => refOf(s, 'exam') === id),
      );
      const summary = summaryOf(rows.filter((r) => r.examId === id));
      return {
        id,
        name: String(e.name ?? ''),
        status: statusOf(e),
        totalTypes: types.filter((t) => refOf(t, 'exam') === id).length,
        sessionsRegistered,
        sessionsSubmitted,
        avgViolations,
        avgScore: summary.avgScore,
        passRate: summary.passRate,
      };
    })
    .sort((a, b) => a.name.localeCompare(b.name));
}

/** The score bands summed over several assessments' distributions. */
export function sumBands(
  distributions: ReadonlyArray<ReadonlyArray<{ band: string; count: number }>>,
) {
  return SCORE_BANDS.map((band) => ({
    band,
    count: distributions.reduce(
      (s, d) => s + (d.find((entry) => entry.band === band)?.count ?? 0),
      0,
    ),
  }));
}
