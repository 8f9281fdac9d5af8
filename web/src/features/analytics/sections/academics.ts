// Grades over the chosen period: totals, subjects, classes, students, terms and kinds. Entrance
// exam grades are left out by the view this reads.
import {
  best,
  chart,
  DEFAULT_PASS_MARK,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  GRADE_AGGREGATES,
  labelCounts,
  notDeleted,
  personName,
  rankingEnds,
  SCORE_BUCKETS,
  sectionColumns,
  sectionJoin,
  sectionLabel,
  sectionRoute,
  selectOne,
  selectRows,
  sentenceLabel,
  STUDENT_ROUTE,
  termFilter,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
  type DetailColumn,
  type DetailRow,
  type TileTone,
} from '../engine';

interface Aggregates {
  grades: unknown;
  students: unknown;
  average: number | null;
  passRate: number | null;
  highest: number | null;
  lowest: number | null;
}

interface SubjectRow extends Aggregates {
  subjectId: string;
  name: unknown;
}

interface ClassRow extends Aggregates {
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

interface StudentRow extends ClassRow {
  studentId: string;
  firstName: unknown;
  lastName: unknown;
  subjects: unknown;
}

interface TermRow extends Aggregates {
  termName: unknown;
  sessionYear: unknown;
}

/** Student rankings ignore students with fewer grades than this. */
const MIN_RANKED_GRADES = 3;

/** Green from 60, amber from 45, red below; no tone without an average. */
export function averageTone(average: number | null | undefined): TileTone | undefined {
  if (average === null || average === undefined) return undefined;
  if (average >= 60) return 'green';
  if (average >= 45) return 'amber';
  return 'red';
}

const BUCKET_CASE = `CASE
  WHEN g.percentage >= 90 THEN '90-100' WHEN g.percentage >= 80 THEN '80-89'
  WHEN g.percentage >= 70 THEN '70-79' WHEN g.percentage >= 60 THEN '60-69'
  WHEN g.percentage >= 50 THEN '50-59' WHEN g.percentage >= 40 THEN '40-49'
  WHEN g.percentage >= 30 THEN '30-39' WHEN g.percentage >= 20 THEN '20-29'
  WHEN g.percentage >= 10 THEN '10-19' ELSE '0-9' END`;

const groupColumns = (first: string, label: string): DetailColumn[] => [
  { key: first, label },
  { key: 'grades', label: 'Grades', align: 'right' },
  { key: 'students', label: 'Students', align: 'right' },
  { key: 'average', label: 'Average', align: 'right' },
  { key: 'passRate', label: 'Pass rate', align: 'right' },
  { key: 'highest', label: 'Highest', align: 'right' },
  { key: 'lowest', label: 'Lowest', align: 'right' },
];

const STUDENT_COLUMNS: DetailColumn[] = [
  { key: 'student', label: 'Student' },
  { key: 'class', label: 'Class' },
  { key: 'grades', label: 'Grades', align: 'right' },
  { key: 'subjects', label: 'Subjects', align: 'right' },
  { key: 'average', label: 'Average', align: 'right' },
  { key: 'passed', label: 'Passed', align: 'right' },
];

const groupCells = (row: Aggregates) => ({
  grades: formatCount(row.grades),
  students: formatCount(row.students),
  average: formatPercent(row.average),
  passRate: formatPercent(row.passRate),
  highest: formatPercent(row.highest),
  lowest: formatPercent(row.lowest),
});

const averageValue = (row: { average: number | null }) => `${formatPercent(row.average)} average`;
const subjectRoute = (row: SubjectRow) => `/admin/subjects/${row.subjectId}`;

export async function loadAcademics(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const byTerm = termFilter(context, 'g.term_id');
  const where = `g.school_id = ? AND ${notDeleted('g')} AND g.percentage IS NOT NULL${byTerm.sql}`;
  const params = [school, ...byTerm.params];
  const bySession = context.sessionId ? ' AND t.session_id = ?' : '';

  const [totals, bySubject, byClass, byStudent, buckets, byTermRows, byKind] = await Promise.all([
    selectOne<Aggregates & { subjects: unknown; aiGraded: unknown; pendingReview: unknown }>(
      context,
      `SELECT ${GRADE_AGGREGATES}, COUNT(DISTINCT g.subject_id) AS subjects,
         SUM(CASE WHEN g.ai_used = 1 THEN 1 ELSE 0 END) AS aiGraded,
         SUM(CASE WHEN UPPER(COALESCE(g.review_status, '')) = 'PENDING' THEN 1 ELSE 0 END)
           AS pendingReview
       FROM grade_records_internal g WHERE ${where}`,
      params,
    ),
    selectRows<SubjectRow>(
      context,
      `SELECT g.subject_id AS subjectId, sub.name AS name, ${GRADE_AGGREGATES}
       FROM grade_records_internal g
       LEFT JOIN subjects sub ON sub.id = g.subject_id AND ${notDeleted('sub')}
       WHERE ${where} AND COALESCE(g.subject_id, '') <> ''
       GROUP BY g.subject_id ORDER BY average DESC, sub.name`,
      params,
    ),
    selectRows<ClassRow>(
      context,
      `SELECT ${sectionColumns}, ${GRADE_AGGREGATES}
       FROM grade_records_internal g JOIN students s ON s.id = g.student_id AND ${notDeleted('s')}
       ${sectionJoin('s.class_id')}
       WHERE ${where} AND COALESCE(s.class_id, '') <> ''
       GROUP BY s.class_id ORDER BY average DESC, c.class_num, cs.section`,
      params,
    ),
    selectRows<StudentRow>(
      context,
      `SELECT g.student_id AS studentId, s.first_name AS firstName, s.last_name AS lastName,
         ${sectionColumns}, ${GRADE_AGGREGATES}, COUNT(DISTINCT g.subject_id) AS subjects
       FROM grade_records_internal g JOIN students s ON s.id = g.student_id AND ${notDeleted('s')}
       ${sectionJoin('s.class_id')}
       WHERE ${where}
       GROUP BY g.student_id HAVING COUNT(*) >= ${MIN_RANKED_GRADES}
       ORDER BY average DESC, s.last_name, s.first_name`,
      params,
    ),
    selectRows<{ bucket: string; count: unknown }>(
      context,
      `SELECT ${BUCKET_CASE} AS bucket, COUNT(*) AS count
       FROM grade_records_internal g WHERE ${where} GROUP BY bucket`,
      params,
    ),
    // The trend runs over the whole chosen session even when one term is chosen.
    selectRows<TermRow>(
      context,
      `SELECT t.name AS termName, se.year AS sessionYear, ${GRADE_AGGREGATES}
       FROM grade_records_internal g
       JOIN terms t ON t.id = g.term_id AND ${notDeleted('t')}
       LEFT JOIN sessions se ON se.id = t.session_id
       WHERE g.school_id = ? AND ${notDeleted('g')} AND g.percentage IS NOT NULL${bySession}
       GROUP BY g.term_id ORDER BY t.start, t.name`,
      context.sessionId ? [school, context.sessionId] : [school],
    ),
    selectRows<{ label: unknown; count: unknown }>(
      context,
      `SELECT CASE WHEN COALESCE(TRIM(g.type), '') = '' THEN 'Other' ELSE TRIM(g.type) END AS label,
         COUNT(*) AS count
       FROM grade_records_internal g WHERE ${where}
       GROUP BY UPPER(label) ORDER BY count DESC, UPPER(label)`,
      params,
    ),
  ]);

  const counted = new Map(buckets.map((b) => [b.bucket, toNumber(b.count)]));
  const distribution = SCORE_BUCKETS.map((label) => ({ label, count: counted.get(label) ?? 0 }));
  const ranked = byStudent;
  const top = ranked.slice(0, 50);
  const bottom = ranked.slice(-50).reverse();
  const failing = ranked.filter((s) => toNumber(s.average) < DEFAULT_PASS_MARK).reverse();
  const subjectName = (row: SubjectRow) => sentenceLabel(row.name);
  const classLabel = (row: ClassRow) => sectionLabel(row, context.classNames);
  const average = totals.average ?? null;
  const passRate = totals.passRate ?? null;
  const studentRow = (s: StudentRow): DetailRow => ({
    student: personName(s),
    class: classLabel(s),
    grades: formatCount(s.grades),
    subjects: formatCount(s.subjects),
    average: formatPercent(s.average),
    passed: formatPercent(s.passRate),
    to: STUDENT_ROUTE(s.studentId),
  });
  const tone = averageTone(average);

  return finalizeSection({
    key: 'academics',
    title: 'Academic performance',
    note: 'Pass mark 50%. Student rankings need at least 3 grades.',
    route: '/admin/reports/terminal',
    routeLabel: 'Open reports',
    tiles: [
      tile('Grades recorded', formatCount(totals.grades), { detail: 'subjects' }),
      tile('Students graded', formatCount(totals.students), { detail: 'top' }),
      tile('Subjects graded', formatCount(totals.subjects), { detail: 'subjects' }),
      tile('Average score', formatPercent(average), tone ? { tone } : {}),
      tile('Pass rate', formatPercent(passRate), { detail: 'classes' }),
      tile('Highest score', formatPercent(totals.highest ?? null)),
      tile('Lowest score', formatPercent(totals.lowest ?? null)),
      tile('Students averaging below pass', formatCount(failing.length), {
        detail: 'failing',
        ...(failing.length > 0 && { tone: 'red' }),
      }),
      tile('Marked by AI', formatCount(totals.aiGraded)),
      tile('Waiting for teacher review', formatCount(totals.pendingReview), {
        ...(toNumber(totals.pendingReview) > 0 && { tone: 'amber' }),
      }),
    ],
    bests: [
      ...rankingEnds(
        ranked,
        (s) =>
          best('Best student', personName(s), averageValue(s), { to: STUDENT_ROUTE(s.studentId) }),
        (s) =>
          worst('Needs most support', personName(s), averageValue(s), {
            to: STUDENT_ROUTE(s.studentId),
          }),
      ),
      ...rankingEnds(
        bySubject,
        (s) => best('Best subject', subjectName(s), averageValue(s), { to: subjectRoute(s) }),
        (s) => worst('Weakest subject', subjectName(s), averageValue(s), { to: subjectRoute(s) }),
      ),
      ...rankingEnds(
        byClass,
        (c) => best('Best class', classLabel(c), averageValue(c), { to: sectionRoute(c) }),
        (c) => worst('Weakest class', classLabel(c), averageValue(c), { to: sectionRoute(c) }),
      ),
    ],
    charts: [
      chart('bar', 'Score distribution', distribution, 'Grades'),
      {
        type: 'line',
        title: 'Average score by term',
        labels: byTermRows.map((t) => `${t.sessionYear ?? ''} ${sentenceLabel(t.termName)}`.trim()),
        series: [
          { label: 'Average %', data: byTermRows.map((t) => toNumber(t.average)) },
          { label: 'Pass rate %', data: byTermRows.map((t) => toNumber(t.passRate)) },
        ],
        percent: true,
      },
      chart(
        'bar',
        'Average by subject',
        bySubject.map((s) => ({ label: subjectName(s), count: s.average })),
        'Average %',
        { percent: true },
      ),
      chart(
        'bar',
        'Average by class',
        byClass.map((c) => ({ label: classLabel(c), count: c.average })),
        'Average %',
        { percent: true },
      ),
      chart('doughnut', 'Grades by kind', labelCounts(byKind)),
    ],
    details: {
      subjects: detailTable(
        'Performance by subject',
        groupColumns('subject', 'Subject'),
        bySubject.map((s) => ({ subject: subjectName(s), ...groupCells(s), to: subjectRoute(s) })),
      ),
      classes: detailTable(
        'Performance by class',
        groupColumns('class', 'Class'),
        byClass.map((c) => ({ class: classLabel(c), ...groupCells(c), to: sectionRoute(c) })),
      ),
      top: detailTable('Top 50 students', STUDENT_COLUMNS, top.map(studentRow)),
      bottom: detailTable('Lowest 50 students', STUDENT_COLUMNS, bottom.map(studentRow)),
      failing: detailTable(
        'Students averaging below the pass mark',
        STUDENT_COLUMNS,
        failing.map(studentRow),
      ),
    },
    extraLinks: [
      { label: 'Top 50 students', detail: 'top' },
      { label: 'Lowest 50 students', detail: 'bottom' },
    ],
    headline: { average, passRate },
  });
}
