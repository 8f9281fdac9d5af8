// Ranks an award's candidates from the records on this computer, so a recommendation works
// offline. Every value reaches SQL as a parameter; only fixed table names are spliced in.
import { DB } from '@/db';
import {
  type AwardLike,
  candidateDetail,
  criteriaSubjectId,
  type Metric,
  metricOf,
  type RankRole,
  rankingRole,
} from './awardMetrics';

export type PersonModel = 'Student' | 'Teacher' | 'NonTeachingStaff';

export interface Candidate {
  id: string;
  model: PersonModel;
  firstName: string;
  lastName: string;
  image: string | null;
  classId: string | null;
  score: number;
  sample: number;
  detail: string;
}

export interface RankQuery {
  award: AwardLike;
  schoolId: string | null | undefined;
  termId?: string | null;
  classId?: string | null;
  role?: string | null;
  limit?: number;
}

export interface Ranking {
  metric: Metric | null;
  role: RankRole | null;
  candidates: Candidate[];
}

interface Row {
  id: string;
  first_name: string | null;
  last_name: string | null;
  image: string | null;
  class_id: string | null;
  score: number | null;
  sample: number | null;
}

/** The stores whose records the ranking statements read. */
export const RANKING_SOURCES: readonly string[] = [
  'students',
  'teachers',
  'non_teaching_staff',
  'attendance',
  'staff_attendance',
  'grade_records',
  'disciplinary_records',
];

type Select = (sql: string, values: readonly unknown[]) => Promise<Row[]>;

const live = (alias: string) => `COALESCE(${alias}._deleted, 0) = 0`;
// A student record pulled without its active flag is taken as active, the column's own default;
// only an explicit "inactive" leaves a student out.
const BY_RATE = 'ORDER BY score DESC, sample DESC, p.last_name ASC';
const MIN_RECORDS = 5;

const ON_TIME = `SUM(CASE WHEN r.status = 'PRESENT' AND COALESCE(r.late, 0) = 0 THEN 1 ELSE 0 END)`;
const ARRIVED = `SUM(CASE WHEN r.status IN ('PRESENT', 'LATE') THEN 1 ELSE 0 END)`;

const rateOf = (counted: string) => `ROUND(100.0 * ${counted} / COUNT(*), 1)`;

/** Student attendance rows, with the school, active, term and class rules. */
function studentAttendance(counted: string, q: Required<Filters>): [string, unknown[]] {
  return [
    `SELECT p.id, p.first_name, p.last_name, p.image, p.class_id,
       ${rateOf(counted)} AS score, COUNT(*) AS sample
     FROM attendance r JOIN students p ON p.id = r.student_id
     WHERE ${live('r')} AND ${live('p')} AND p.school_id = ? AND COALESCE(p.is_active, 1) = 1
       AND r.status <> 'NOT_MARKED'
       AND (? IS NULL OR r.term_id = ?) AND (? IS NULL OR p.class_id = ?)
     GROUP BY p.id HAVING COUNT(*) >= ${MIN_RECORDS} ${BY_RATE} LIMIT ?`,
    [q.schoolId, q.termId, q.termId, q.classId, q.classId, q.limit],
  ];
}

function staffAttendance(
  counted: string,
  table: 'teachers' | 'non_teaching_staff',
  staffType: string,
  q: Required<Filters>,
): [string, unknown[]] {
  return [
    `SELECT p.id, p.first_name, p.last_name, p.image, NULL AS class_id,
       ${rateOf(counted)} AS score, COUNT(*) AS sample
     FROM staff_attendance r JOIN ${table} p ON p.id = r.staff_id
     WHERE ${live('r')} AND ${live('p')} AND p.school_id = ? AND r.staff_type = ?
       AND r.status <> 'NOT_MARKED' AND (? IS NULL OR r.term_id = ?)
     GROUP BY p.id HAVING COUNT(*) >= ${MIN_RECORDS} ${BY_RATE} LIMIT ?`,
    [q.schoolId, staffType, q.termId, q.termId, q.limit],
  ];
}

// Scores are the grade records' percentages: the records this computer holds for every
// student, under the same subject, term, class, active and deleted rules.
function studentGrades(
  subjectId: string | null,
  minimum: number,
  q: Required<Filters>,
): [string, unknown[]] {
  return [
    `SELECT p.id, p.first_name, p.last_name, p.image, p.class_id,
       ROUND(AVG(g.percentage), 1) AS score, COUNT(*) AS sample
     FROM grade_records_internal g JOIN students p ON p.id = g.student_id
     WHERE ${live('p')} AND p.school_id = ? AND COALESCE(p.is_active, 1) = 1 AND g.percentage IS NOT NULL
       AND (? IS NULL OR g.subject_id = ?)
       AND (? IS NULL OR g.term_id = ?) AND (? IS NULL OR p.class_id = ?)
     GROUP BY p.id HAVING COUNT(*) >= ? ${BY_RATE} LIMIT ?`,
    [q.schoolId, subjectId, subjectId, q.termId, q.termId, q.classId, q.classId, minimum, q.limit],
  ];
}

function studentBehaviour(q: Required<Filters>): [string, unknown[]] {
  return [
    `SELECT p.id, p.first_name, p.last_name, p.image, p.class_id,
       COALESCE(p.behavioral_points, 0) AS score,
       (SELECT COUNT(*) FROM disciplinary_records d
         WHERE d.student_id = p.id AND ${live('d')} AND (? IS NULL OR d.term_id = ?)) AS sample
     FROM students p
     WHERE ${live('p')} AND p.school_id = ? AND COALESCE(p.is_active, 1) = 1 AND (? IS NULL OR p.class_id = ?)
     ORDER BY sample ASC, score DESC, p.last_name ASC LIMIT ?`,
    [q.termId, q.termId, q.schoolId, q.classId, q.classId, q.limit],
  ];
}

interface Filters {
  schoolId: string;
  termId: string | null;
  classId: string | null;
  limit: number;
}

function candidatesOf(rows: Row[], model: PersonModel, metric: Metric): Candidate[] {
  return rows.map((r) => {
    const score = Number(r.score ?? 0);
    const sample = Number(r.sample ?? 0);
    return {
      id: r.id,
      model,
      firstName: r.first_name ?? '',
      lastName: r.last_name ?? '',
      image: r.image ?? null,
      classId: model === 'Student' ? (r.class_id ?? null) : null,
      score,
      sample,
      detail: candidateDetail(metric, score, sample),
    };
  });
}

async function staffCandidates(
  select: Select,
  metric: Metric,
  kind: 'Teacher' | 'NonTeachingStaff',
  q: Required<Filters>,
): Promise<Candidate[]> {
  if (metric.key !== 'punctuality' && metric.key !== 'attendance') return [];
  const counted = metric.key === 'punctuality' ? ON_TIME : ARRIVED;
  const table = kind === 'Teacher' ? 'teachers' : 'non_teaching_staff';
  return candidatesOf(await select(...staffAttendance(counted, table, kind, q)), kind, metric);
}

async function studentCandidates(
  select: Select,
  metric: Metric,
  award: AwardLike,
  q: Required<Filters>,
): Promise<Candidate[]> {
  let statement: [string, unknown[]];
  switch (metric.key) {
    case 'punctuality':
      statement = studentAttendance(ON_TIME, q);
      break;
    case 'attendance':
      statement = studentAttendance(ARRIVED, q);
      break;
    case 'subject_average': {
      const subject = criteriaSubjectId(award);
      if (!subject) return [];
      statement = studentGrades(subject, 1, q);
      break;
    }
    case 'overall_average':
      statement = studentGrades(null, MIN_RECORDS, q);
      break;
    case 'behavior':
      statement = studentBehaviour(q);
      break;
    default:
      return [];
  }
  return candidatesOf(await select(...statement), 'Student', metric);
}

/** Teachers first, then non-teaching staff, each with the full limit; a stable sort keeps
 * teachers ahead of staff on equal score and sample. */
async function allStaffCandidates(select: Select, metric: Metric, q: Required<Filters>) {
  const teachers = await staffCandidates(select, metric, 'Teacher', q);
  const staff = await staffCandidates(select, metric, 'NonTeachingStaff', q);
  return [...teachers, ...staff]
    .sort((a, b) => b.score - a.score || b.sample - a.sample)
    .slice(0, q.limit);
}

export async function rankNominees(query: RankQuery): Promise<Ranking> {
  const metric = metricOf(query.award);
  const role = rankingRole(metric, query.award, query.role);
  const handle = DB._getDb();
  if (!metric || !role || !query.schoolId || !handle) return { metric, role, candidates: [] };
  const select: Select = (sql, values) => handle.select<Row>(sql, values);
  const q: Required<Filters> = {
    schoolId: query.schoolId,
    termId: query.termId || null,
    classId: query.classId || null,
    limit: Math.max(1, Math.floor(query.limit ?? 10)),
  };
  let candidates: Candidate[];
  if (role === 'STUDENT') candidates = await studentCandidates(select, metric, query.award, q);
  else if (role === 'TEACHER') candidates = await staffCandidates(select, metric, 'Teacher', q);
  else if (role === 'NON_TEACHING_STAFF')
    candidates = await staffCandidates(select, metric, 'NonTeachingStaff', q);
  else candidates = await allStaffCandidates(select, metric, q);
  return { metric, role, candidates };
}

export interface AutoPick {
  metric: Metric | null;
  role: RankRole | null;
  winner: Candidate | null;
  tie: boolean;
  runnerUp: Candidate | null;
}

/** The top of the ranking, unless the first two share a score (the sample does not split them). */
export async function autoPick(query: RankQuery): Promise<AutoPick> {
  const ranked = await rankNominees({ ...query, limit: Math.max(2, query.limit ?? 2) });
  const [first, second] = ranked.candidates;
  if (!first)
    return { metric: ranked.metric, role: ranked.role, winner: null, tie: false, runnerUp: null };
  const tie = !!second && second.score === first.score;
  return {
    metric: ranked.metric,
    role: ranked.role,
    winner: tie ? null : first,
    tie,
    runnerUp: second ?? null,
  };
}
