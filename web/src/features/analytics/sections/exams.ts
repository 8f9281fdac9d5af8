// Exams of the chosen period: their state, sittings, scripts, question sets and access codes.
import {
  best,
  chart,
  DEFAULT_PASS_MARK,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  labelCounts,
  notDeleted,
  percentOf,
  personName,
  rankedBy,
  rankingEnds,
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
} from '../engine';

type ExamStatus = 'Open' | 'Closed' | 'Finalized';

interface ExamRow {
  id: string;
  name: unknown;
  status: ExamStatus;
  papers: unknown;
  sittings: unknown;
  submitted: unknown;
  violations: unknown;
  graded: unknown;
  average: number | null;
  passRate: number | null;
}

interface SetRow {
  label: unknown;
  count: unknown;
  questions: unknown;
}

interface ViolatorRow {
  studentId: string;
  firstName: unknown;
  lastName: unknown;
  violations: unknown;
  sittings: unknown;
}

/**
 * The exam's own pass mark from its settings. Settings that are not valid JSON are never handed
 * to json_extract (which would fail the whole query); a mark that is missing, not a number or
 * outside 0–100 falls back to the usual 50.
 */
const PASS_MARK = `CASE WHEN json_valid(e.settings) THEN (CASE
    WHEN json_type(e.settings, '$.grading.passMark') IN ('integer', 'real')
      AND json_extract(e.settings, '$.grading.passMark') BETWEEN 0 AND 100
    THEN json_extract(e.settings, '$.grading.passMark')
    ELSE ${DEFAULT_PASS_MARK} END)
  ELSE ${DEFAULT_PASS_MARK} END`;

const examRoute = (row: { id: string }) => `/admin/exams/${row.id}`;
const averageValue = (row: ExamRow) => `${formatPercent(row.average)} average`;

export async function loadExams(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const byTerm = termFilter(context, 'e.term_id');
  const examParams = [school, ...byTerm.params];
  const filteredExams = `SELECT e.id FROM exams e
    WHERE e.school_id = ? AND ${notDeleted('e')}${byTerm.sql}`;
  // With a period chosen, sets and codes count only through an exam of that period.
  const throughExam = (alias: string) =>
    context.termIds === null
      ? { sql: '', params: [] as unknown[] }
      : { sql: ` AND ${alias}.exam_id IN (${filteredExams})`, params: examParams };
  const setsPeriod = throughExam('q');
  const codesPeriod = throughExam('x');

  const [exams, sittingStatus, sets, codes, violators] = await Promise.all([
    selectRows<ExamRow>(
      context,
      `WITH ex AS (
         SELECT e.id, e.name, e.is_finalized, e.accept_responses, ${PASS_MARK} AS passMark
         FROM exams e WHERE e.school_id = ? AND ${notDeleted('e')}${byTerm.sql}
       ),
       scripts AS (
         SELECT q.exam_id AS examId, gr.percentage AS p
         FROM grade_records gr JOIN questions q ON q.id = gr.question_id AND ${notDeleted('q')}
         WHERE gr.school_id = ? AND ${notDeleted('gr')} AND gr.percentage IS NOT NULL
       )
       SELECT ex.id AS id, ex.name AS name,
         CASE WHEN ex.is_finalized = 1 THEN 'Finalized'
           WHEN ex.accept_responses = 1 THEN 'Open' ELSE 'Closed' END AS status,
         (SELECT COUNT(*) FROM exam_types et WHERE et.exam_id = ex.id AND ${notDeleted('et')})
           AS papers,
         (SELECT COUNT(*) FROM student_exam_sessions ses
           WHERE ses.exam_id = ex.id AND ${notDeleted('ses')}) AS sittings,
         (SELECT COUNT(*) FROM student_exam_sessions ses WHERE ses.exam_id = ex.id
           AND ${notDeleted('ses')} AND UPPER(COALESCE(ses.status, '')) = 'SUBMITTED') AS submitted,
         (SELECT COALESCE(SUM(ses.violations), 0) FROM student_exam_sessions ses
           WHERE ses.exam_id = ex.id AND ${notDeleted('ses')}) AS violations,
         COUNT(sc.p) AS graded, ROUND(AVG(sc.p), 1) AS average,
         ROUND(100.0 * SUM(CASE WHEN sc.p >= ex.passMark THEN 1 ELSE 0 END) / COUNT(sc.p), 1)
           AS passRate
       FROM ex LEFT JOIN scripts sc ON sc.examId = ex.id
       GROUP BY ex.id ORDER BY ex.name, ex.id`,
      [...examParams, school],
    ),
    selectRows<{ label: unknown; count: unknown }>(
      context,
      `SELECT COALESCE(UPPER(ses.status), 'UNKNOWN') AS label, COUNT(*) AS count
       FROM student_exam_sessions ses
       WHERE ${notDeleted('ses')} AND ses.exam_id IN (${filteredExams})
       GROUP BY label ORDER BY count DESC, label`,
      examParams,
    ),
    selectRows<SetRow>(
      context,
      `SELECT CASE WHEN COALESCE(q.status, '') = '' THEN 'DRAFT' ELSE UPPER(q.status) END AS label,
         COUNT(*) AS count, COALESCE(SUM(q.total_questions), 0) AS questions
       FROM questions q WHERE q.school_id = ? AND ${notDeleted('q')}${setsPeriod.sql}
       GROUP BY label ORDER BY count DESC, label`,
      [school, ...setsPeriod.params],
    ),
    selectOne(
      context,
      `SELECT COUNT(*) AS codes, COALESCE(SUM(x.uses_count), 0) AS uses
       FROM exam_access_codes x WHERE x.school_id = ? AND ${notDeleted('x')}${codesPeriod.sql}`,
      [school, ...codesPeriod.params],
    ),
    selectRows<ViolatorRow>(
      context,
      `SELECT ses.student_id AS studentId, s.first_name AS firstName, s.last_name AS lastName,
         SUM(ses.violations) AS violations, COUNT(*) AS sittings
       FROM student_exam_sessions ses
       LEFT JOIN students s ON s.id = ses.student_id
       WHERE ${notDeleted('ses')} AND ses.violations > 0 AND ses.exam_id IN (${filteredExams})
       GROUP BY ses.student_id ORDER BY violations DESC, s.last_name, s.first_name
       LIMIT 100`,
      examParams,
    ),
  ]);

  const sum = (pick: (e: ExamRow) => unknown) => exams.reduce((n, e) => n + toNumber(pick(e)), 0);
  const sittings = sum((e) => e.sittings);
  const submitted = sum((e) => e.submitted);
  const violations = sum((e) => e.violations);
  const ranked = rankedBy(
    exams.filter((e) => e.average !== null && e.average !== undefined),
    (e) => toNumber(e.average),
  );
  const mostViolations = rankedBy(exams, (e) => toNumber(e.violations))[0];
  const byStatus = (['Open', 'Closed', 'Finalized'] as const).map((status) => ({
    label: status,
    count: exams.filter((e) => e.status === status).length,
  }));
  const setCount = sets.reduce((n, s) => n + toNumber(s.count), 0);
  const approvedSets = toNumber(sets.find((s) => s.label === 'APPROVED')?.count);
  const questions = sets.reduce((n, s) => n + toNumber(s.questions), 0);
  const openNow = byStatus[0].count;
  const examName = (e: ExamRow) => sentenceLabel(e.name);

  return finalizeSection({
    key: 'exams',
    title: 'Exams and CBT',
    route: '/admin/exams/analytics',
    routeLabel: 'Open exam analytics',
    tiles: [
      tile('Exams', formatCount(exams.length), { detail: 'exams' }),
      tile('Open now', formatCount(openNow), openNow > 0 ? { tone: 'green' } : {}),
      tile('Finalized', formatCount(byStatus[2].count)),
      tile('Papers', formatCount(sum((e) => e.papers))),
      tile('Sittings', formatCount(sittings), { detail: 'exams' }),
      tile(
        'Submitted',
        formatCount(submitted),
        sittings > 0
          ? { hint: `${formatPercent(percentOf(submitted, sittings))} of sittings` }
          : {},
      ),
      tile('Scripts graded', formatCount(sum((e) => e.graded))),
      tile('Violations', formatCount(violations), {
        detail: 'violators',
        ...(violations > 0 && { tone: 'amber' }),
      }),
      tile('Question sets', formatCount(setCount), {
        hint: `${formatCount(approvedSets)} approved`,
        to: '/admin/questions',
      }),
      tile('Questions written', formatCount(questions)),
      tile('Access codes', formatCount(codes.codes), { hint: `${formatCount(codes.uses)} uses` }),
    ],
    bests: [
      ...rankingEnds(
        ranked,
        (e) => best('Best exam', examName(e), averageValue(e), { to: examRoute(e) }),
        (e) => worst('Hardest exam', examName(e), averageValue(e), { to: examRoute(e) }),
      ),
      !!mostViolations &&
        toNumber(mostViolations.violations) > 0 &&
        worst(
          'Most violations',
          examName(mostViolations),
          `${formatCount(mostViolations.violations)} recorded`,
        ),
    ],
    charts: [
      chart(
        'bar',
        'Average score by exam',
        ranked.map((e) => ({ label: examName(e), count: e.average })),
        'Average %',
        { percent: true },
      ),
      chart(
        'doughnut',
        'Exams by status',
        byStatus.filter((s) => s.count > 0),
      ),
      chart('doughnut', 'Sittings by status', labelCounts(sittingStatus)),
      chart('doughnut', 'Question sets by status', labelCounts(sets)),
    ],
    details: {
      exams: detailTable(
        'Exams',
        [
          { key: 'exam', label: 'Exam' },
          { key: 'status', label: 'Status' },
          { key: 'papers', label: 'Papers', align: 'right' },
          { key: 'sittings', label: 'Sittings', align: 'right' },
          { key: 'submitted', label: 'Submitted', align: 'right' },
          { key: 'average', label: 'Average', align: 'right' },
          { key: 'passRate', label: 'Pass rate', align: 'right' },
          { key: 'violations', label: 'Violations', align: 'right' },
        ],
        exams.map((e) => ({
          exam: examName(e),
          status: e.status,
          papers: formatCount(e.papers),
          sittings: formatCount(e.sittings),
          submitted: formatCount(e.submitted),
          average: formatPercent(e.average),
          passRate: formatPercent(e.passRate),
          violations: formatCount(e.violations),
          to: examRoute(e),
        })),
      ),
      violators: detailTable(
        'Students with exam violations',
        [
          { key: 'student', label: 'Student' },
          { key: 'sittings', label: 'Sittings', align: 'right' },
          { key: 'violations', label: 'Violations', align: 'right' },
        ],
        violators.map((v) => ({
          student: personName(v),
          sittings: formatCount(v.sittings),
          violations: formatCount(v.violations),
          to: STUDENT_ROUTE(v.studentId),
        })),
      ),
    },
  });
}
