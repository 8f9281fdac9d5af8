// The exam analytics read from the local database, so they work offline. Graded records are
// read decrypted with their question set and assessment, and the figures summed here, each
// record passing against its own assessment's pass mark. Deleted rows never count.
import { DB, type SqlFilter } from '@/db';
import {
  bandOf,
  extremesOf,
  passMarkOf,
  round1,
  SCORE_BANDS,
  type Extremes,
  type ScoreBand,
  type StudentAverage,
} from './analyticsRules';

export interface GradedRow {
  percentage: number;
  termId: string | null;
  studentId: string;
  subjectId: string | null;
  setId: string;
  examId: string;
  examTypeId: string | null;
  aiUsed: boolean;
  reviewStatus: string | null;
  passMark: number;
  firstName: string | null;
  lastName: string | null;
  external: boolean;
}

export interface GradedScope {
  school?: string | null;
  exam?: string | null;
  examType?: string | null;
  session?: string | null;
  term?: string | null;
  subject?: string | null;
}

export type Rec = Record<string, unknown>;

const idOf = (v: unknown): string | null =>
  typeof v === 'string' && v
    ? v
    : v && typeof v === 'object' && typeof (v as Rec).id === 'string'
      ? ((v as Rec).id as string)
      : null;

/** A reference as a record read back names it: `exam` as sent, `examId` as stored. */
export const refOf = (r: Rec | undefined, field: string): string | null =>
  r ? (idOf(r[field]) ?? idOf(r[`${field}Id`])) : null;

// Deleted rows are left out by the query itself: a record of an encrypted store (grade records)
// reads back from its sealed copy, without the row's `_deleted` column to tell it apart.
const LIVE_ROWS: SqlFilter = { clause: 'COALESCE(_deleted, 0) = 0', params: [] };
// SQLite reads a negative limit as none.
const EVERY_ROW = -1;

export async function liveRecords(store: string): Promise<Rec[]> {
  return (await DB.getPage(store, EVERY_ROW, 0, LIVE_ROWS)).items as Rec[];
}

/** Every graded record in the scope, with its set's assessment and the student's name. */
export async function gradedRecords(scope: GradedScope): Promise<GradedRow[]> {
  const [exams, sets, grades, students] = await Promise.all([
    liveRecords('exams'),
    liveRecords('questions'),
    liveRecords('grade_records'),
    liveRecords('students'),
  ]);
  const examById = new Map(exams.map((e) => [String(e.id), e]));
  const setById = new Map(sets.map((q) => [String(q.id), q]));
  const studentById = new Map(students.map((st) => [String(st.id), st]));
  const matches = (value: string | null, wanted: string | null | undefined) =>
    wanted === null || wanted === undefined || wanted === '' || value === wanted;
  const rows: GradedRow[] = [];
  for (const g of grades) {
    if (typeof g.percentage !== 'number' || !Number.isFinite(g.percentage)) continue;
    const set = setById.get(refOf(g, 'question') ?? '');
    const exam = set ? examById.get(refOf(set, 'exam') ?? '') : undefined;
    if (!set || !exam) continue;
    if (
      !matches(refOf(exam, 'school'), scope.school) ||
      !matches(String(exam.id), scope.exam) ||
      !matches(refOf(set, 'examType'), scope.examType) ||
      !matches(refOf(exam, 'session'), scope.session) ||
      !matches(refOf(exam, 'term'), scope.term) ||
      !matches(refOf(g, 'subject'), scope.subject)
    )
      continue;
    const student = studentById.get(refOf(g, 'student') ?? '');
    rows.push({
      percentage: g.percentage,
      termId: refOf(exam, 'term'),
      studentId: refOf(g, 'student') ?? '',
      subjectId: refOf(g, 'subject'),
      setId: String(set.id),
      examId: String(exam.id),
      examTypeId: refOf(set, 'examType'),
      aiUsed: g.aiUsed === true || g.aiUsed === 1,
      reviewStatus: (g.reviewStatus as string | null) ?? null,
      passMark: passMarkOf(exam.settings),
      firstName: (student?.firstName as string | null) ?? null,
      lastName: (student?.lastName as string | null) ?? null,
      external: student?.isExternalCandidate === true || student?.isExternalCandidate === 1,
    });
  }
  return rows;
}

export interface ScoreSummary {
  sample: number;
  avgScore: number | null;
  highest: number | null;
  lowest: number | null;
  passRate: number | null;
}

export function summaryOf(rows: readonly GradedRow[]): ScoreSummary {
  if (!rows.length)
    return { sample: 0, avgScore: null, highest: null, lowest: null, passRate: null };
  const p = rows.map((r) => r.percentage);
  const passed = rows.filter((r) => r.percentage >= r.passMark).length;
  return {
    sample: rows.length,
    avgScore: round1(p.reduce((s, v) => s + v, 0) / p.length),
    highest: round1(Math.max(...p)),
    lowest: round1(Math.min(...p)),
    passRate: round1((passed * 100) / rows.length),
  };
}

export async function bandDistribution(
  scope: GradedScope,
): Promise<Array<{ band: ScoreBand; count: number }>> {
  const counts = new Map<ScoreBand, number>(SCORE_BANDS.map((b) => [b, 0]));
  for (const r of await gradedRecords(scope))
    counts.set(bandOf(r.percentage), (counts.get(bandOf(r.percentage)) ?? 0) + 1);
  return SCORE_BANDS.map((band) => ({ band, count: counts.get(band) ?? 0 }));
}

function studentAverages(rows: readonly GradedRow[]) {
  const by = new Map<string, GradedRow[]>();
  for (const r of rows) by.set(r.studentId, [...(by.get(r.studentId) ?? []), r]);
  return [...by.values()]
    .map((list) => ({
      studentId: list[0].studentId,
      firstName: list[0].firstName,
      lastName: list[0].lastName,
      external: list[0].external,
      passMark: list[0].passMark,
      avgScore: round1(list.reduce((s, r) => s + r.percentage, 0) / list.length),
      sample: list.length,
    }))
    .sort((a, b) => b.avgScore - a.avgScore);
}

export async function extremes(scope: GradedScope): Promise<Extremes> {
  const ordered: StudentAverage[] = studentAverages(await gradedRecords(scope)).map(
    ({ studentId, firstName, lastName, avgScore, sample }) => ({
      studentId,
      firstName,
      lastName,
      avgScore,
      sample,
    }),
  );
  return extremesOf(ordered);
}

export async function candidatesOfType(examType: string) {
  return studentAverages(await gradedRecords({ examType })).map((s) => ({
    studentId: s.studentId,
    firstName: s.firstName,
    lastName: s.lastName,
    isExternalCandidate: s.external,
    avgScore: s.avgScore,
    sample: s.sample,
    passed: s.avgScore >= s.passMark,
  }));
}

export interface SessionFigures {
  sessionsRegistered: number;
  sessionsSubmitted: number;
  /** Violations per session, 2 decimals; null without sessions. */
  avgViolations: number | null;
  /** Time used over time allowed, across submitted sessions that had a time allowed. */
  avgTimeUsedRatio: number | null;
}

const round2 = (n: number) => Math.round(Number(n.toPrecision(12)) * 100) / 100;
const isSubmitted = (s: Rec) => String(s.status ?? '').toUpperCase() === 'SUBMITTED';

/** The figures of a set of student exam sessions. */
export function sessionFiguresOf(sessions: readonly Rec[]): SessionFigures {
  const violations = sessions.reduce((sum, s) => sum + (Number(s.violations) || 0), 0);
  const timed = sessions.filter((s) => isSubmitted(s) && Number(s.timeAllowedSecs) > 0);
  const ratios = timed.map((s) => (Number(s.timeUsedSecs) || 0) / Number(s.timeAllowedSecs));
  return {
    sessionsRegistered: sessions.length,
    sessionsSubmitted: sessions.filter(isSubmitted).length,
    avgViolations: sessions.length ? round2(violations / sessions.length) : null,
    avgTimeUsedRatio: ratios.length
      ? round2(ratios.reduce((a, b) => a + b, 0) / ratios.length)
      : null,
  };
}

export interface ExamTypeFigures extends ScoreSummary, SessionFigures {
  id: string;
  name: string;
  timeAllowedMins: number | null;
  aiGradedCount: number;
  reviewPendingCount: number;
}

/** The exam types of an assessment, ordered by name, each with its graded records' figures. */
export async function examTypesOf(exam: string): Promise<ExamTypeFigures[]> {
  const types = (await liveRecords('exam_types'))
    .filter((t) => refOf(t, 'exam') === exam)
    .map((t) => ({
      id: String(t.id),
      type: String(t.type ?? ''),
      timeAllowed: typeof t.timeAllowed === 'number' ? t.timeAllowed : null,
    }))
    .sort((a, b) => a.type.localeCompare(b.type));
  const [rows, sessions] = await Promise.all([
    gradedRecords({ exam }),
    liveRecords('student_exam_sessions'),
  ]);
  return types.map((t) => {
    const mine = rows.filter((r) => r.examTypeId === t.id);
    return {
      id: t.id,
      name: t.type,
      timeAllowedMins: t.timeAllowed,
      ...summaryOf(mine),
      ...sessionFiguresOf(sessions.filter((x) => refOf(x, 'examType') === t.id)),
      aiGradedCount: mine.filter((r) => r.aiUsed).length,
      reviewPendingCount: mine.filter((r) => r.reviewStatus === 'PENDING').length,
    };
  });
}

const DIFFICULTY_ORDER = ['EASY', 'MEDIUM', 'HARD'];

/**
 * Per difficulty, how much of each question's points its answers earned. The answers are read
 * from the decrypted records: the plain column of submitted answers is empty where grade records
 * are kept encrypted.
 */
export async function difficultyBreakdown(exam: string) {
  try {
    const sets = (await liveRecords('questions')).filter((q) => refOf(q, 'exam') === exam);
    const grades = await liveRecords('grade_records');
    const stats = new Map<string, { answered: number; scored: number; sum: number }>();
    for (const set of sets) {
      const records = grades.filter((g) => refOf(g, 'question') === set.id) as Array<{
        submittedAnswers?: Array<{ id?: string; score?: unknown }> | null;
      }>;
      const sections = (Array.isArray(set.sections) ? set.sections : []) as Array<{
        questions?: Array<{ id: string; difficulty?: string; points?: unknown }>;
      }>;
      for (const q of sections.flatMap((s) => s.questions ?? [])) {
        const difficulty = q.difficulty ?? '';
        const points = Number(q.points) || 0;
        const entry = stats.get(difficulty) ?? { answered: 0, scored: 0, sum: 0 };
        for (const record of records)
          for (const a of record.submittedAnswers ?? []) {
            if (a.id !== q.id) continue;
            entry.answered += 1;
            if (points > 0 && typeof a.score === 'number') {
              entry.scored += 1;
              entry.sum += (a.score * 100) / points;
            }
          }
        stats.set(difficulty, entry);
      }
    }
    const rank = (d: string) => {
      const i = DIFFICULTY_ORDER.indexOf(d);
      return i === -1 ? DIFFICULTY_ORDER.length : i;
    };
    return [...stats]
      .filter(([, s]) => s.answered > 0)
      .sort(([a], [b]) => rank(a) - rank(b))
      .map(([difficulty, s]) => ({
        difficulty,
        totalAnswered: s.answered,
        avgScorePercent: s.scored ? round1(s.sum / s.scored) : null,
      }));
  } catch (err) {
    console.error('[examAnalytics] getDifficultyBreakdown failed:', err);
    return [];
  }
}

/** The session as "<year>/<year + 1>" and the term's name of an assessment, "—" when unknown. */
export async function assessmentContext(exam: string) {
  const [exams, sessions, terms] = await Promise.all([
    liveRecords('exams'),
    liveRecords('sessions'),
    liveRecords('terms'),
  ]);
  const record = exams.find((e) => e.id === exam);
  const session = sessions.find((s) => s.id === refOf(record, 'session'));
  const term = terms.find((t) => t.id === refOf(record, 'term'));
  const year = Number(session?.year);
  return {
    session: session && Number.isFinite(year) ? `${year}/${year + 1}` : '—',
    term: typeof term?.name === 'string' && term.name ? term.name : '—',
  };
}
