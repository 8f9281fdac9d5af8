// Assignments of the chosen period, judged by their term, else by their due date.
import { utcDayKey } from '@tvh/common/dates/utcDays';
import {
  best,
  chart,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  MISSING,
  notDeleted,
  rankingEnds,
  sectionColumns,
  sectionJoin,
  sectionLabel,
  selectRows,
  sentenceLabel,
  TEACHER_ROUTE,
  termOrDateFilter,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
  type DetailColumn,
  type DetailRow,
} from '../engine';

interface AssignmentRow {
  id: string;
  title: unknown;
  type: unknown;
  status: unknown;
  dueDate: unknown;
  teacherId: unknown;
  subjectId: unknown;
  isGraded: unknown;
  isOverdue: unknown;
  submissionCount: unknown;
  submissionRate: unknown;
  gradedCount: unknown;
  averageScore: unknown;
  subjectName: unknown;
  teacherFirstName: unknown;
  teacherLastName: unknown;
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

interface Group {
  label: string;
  count: number;
  submissions: number;
  first: AssignmentRow;
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const flagged = (v: unknown) => toNumber(v) === 1 || v === true;

/** Groups by key, skipping rows without one; most assignments first. */
function groupBy(
  rows: readonly AssignmentRow[],
  keyOf: (row: AssignmentRow) => unknown,
  labelOf: (row: AssignmentRow) => string,
): Group[] {
  const groups = new Map<string, Group>();
  for (const row of rows) {
    const key = keyOf(row);
    if (!present(key)) continue;
    const found = groups.get(String(key));
    if (found) {
      found.count += 1;
      found.submissions += toNumber(row.submissionCount);
    } else {
      groups.set(String(key), {
        label: labelOf(row),
        count: 1,
        submissions: toNumber(row.submissionCount),
        first: row,
      });
    }
  }
  return [...groups.values()].sort((a, b) => b.count - a.count);
}

const meanOf = (values: unknown[]) => {
  const known = values.filter(present).map(toNumber);
  if (!known.length) return null;
  return Math.round((known.reduce((a, b) => a + b, 0) / known.length) * 10) / 10;
};

const titleOf = (row: AssignmentRow) => (present(row.title) ? String(row.title) : 'Untitled');

/** "ADA OBI" → "Ada Obi": sentence case, then every word capitalised. */
const teacherLabel = (row: AssignmentRow) =>
  sentenceLabel(
    `${present(row.teacherFirstName) ? String(row.teacherFirstName) : ''} ${
      present(row.teacherLastName) ? String(row.teacherLastName) : ''
    }`.trim(),
  ).replace(/(^|\s)(\S)/g, (_, space: string, first: string) => space + first.toUpperCase());

const ROW_COLUMNS: DetailColumn[] = [
  { key: 'assignment', label: 'Assignment' },
  { key: 'subject', label: 'Subject' },
  { key: 'class', label: 'Class' },
  { key: 'teacher', label: 'Teacher' },
  { key: 'due', label: 'Due' },
  { key: 'handedIn', label: 'Handed in', align: 'right' },
  { key: 'rate', label: 'Rate', align: 'right' },
  { key: 'average', label: 'Average', align: 'right' },
];

export async function loadAssignments(context: AnalyticsContext): Promise<AnalyticsSection> {
  const period = termOrDateFilter(context, 'a.term_id', 'a.due_date');
  const rows = await selectRows<AssignmentRow>(
    context,
    `SELECT a.id AS id, a.title AS title, a.assignment_type AS type, a.status AS status,
       a.due_date AS dueDate, a.teacher_id AS teacherId, a.subject_id AS subjectId,
       a.is_graded AS isGraded, a.is_overdue AS isOverdue, a.submission_count AS submissionCount,
       a.submission_rate AS submissionRate, a.graded_count AS gradedCount,
       a.average_score AS averageScore, sub.name AS subjectName,
       t.first_name AS teacherFirstName, t.last_name AS teacherLastName, ${sectionColumns}
     FROM assignments a
     LEFT JOIN subjects sub ON sub.id = a.subject_id
     LEFT JOIN teachers t ON t.id = a.teacher_id
     ${sectionJoin('a.class_id')}
     WHERE a.school_id = ? AND ${notDeleted('a')}${period.sql}
     ORDER BY a.due_date DESC, a.id`,
    [context.schoolId, ...period.params],
  );

  // Due dates are calendar days of the server's clock, so "past due" is judged on the UTC date.
  const today = utcDayKey(context.now());
  const classLabel = (row: AssignmentRow) => sectionLabel(row, context.classNames);
  const isPastDue = (row: AssignmentRow) =>
    flagged(row.isOverdue) ||
    (present(row.dueDate) && String(row.dueDate).slice(0, 10) < today && !flagged(row.isGraded));
  const overdue = rows.filter(isPastDue);
  const graded = rows.filter((r) => flagged(r.isGraded) || toNumber(r.gradedCount) > 0);
  const noSubmissions = rows.filter((r) => toNumber(r.submissionCount) === 0);
  const received = rows.reduce((n, r) => n + toNumber(r.submissionCount), 0);
  const handInRate = meanOf(rows.map((r) => r.submissionRate));
  const averageScore = meanOf(rows.map((r) => r.averageScore));
  const byTeacher = groupBy(rows, (r) => r.teacherId, teacherLabel);
  const bySubject = groupBy(
    rows,
    (r) => r.subjectId,
    (r) => sentenceLabel(r.subjectName),
  );
  const byClass = groupBy(
    rows,
    (r) => (present(r.sectionId) ? r.sectionId : r.classNum),
    classLabel,
  );
  const byType = groupBy(
    rows,
    (r) => (present(r.type) ? String(r.type).toUpperCase() : 'OTHER'),
    (r) => sentenceLabel(present(r.type) ? r.type : 'Other'),
  );
  const byStatus = groupBy(
    rows,
    (r) => (present(r.status) ? String(r.status).toUpperCase() : 'NOT SET'),
    (r) => sentenceLabel(r.status),
  );
  const byRate = rows
    .filter((r) => present(r.submissionRate))
    .sort((a, b) => toNumber(b.submissionRate) - toNumber(a.submissionRate));

  const detailRow = (r: AssignmentRow): DetailRow => ({
    assignment: titleOf(r),
    subject: sentenceLabel(r.subjectName),
    class: classLabel(r),
    teacher: present(r.teacherId) ? teacherLabel(r) : MISSING,
    due: present(r.dueDate) ? String(r.dueDate).slice(0, 10) : MISSING,
    handedIn: formatCount(r.submissionCount),
    rate: present(r.submissionRate) ? formatPercent(toNumber(r.submissionRate)) : MISSING,
    average: present(r.averageScore)
      ? String(Math.round(toNumber(r.averageScore) * 10) / 10)
      : MISSING,
    to: '/admin/assignments',
  });
  const rateValue = (r: AssignmentRow) => formatPercent(toNumber(r.submissionRate));

  return finalizeSection({
    key: 'assignments',
    title: 'Assignments',
    route: '/admin/assignments',
    routeLabel: 'Open assignments',
    tiles: [
      tile('Assignments set', formatCount(rows.length), { detail: 'all' }),
      tile('Submissions received', formatCount(received)),
      tile('Average hand-in rate', formatPercent(handInRate)),
      tile('Graded', formatCount(graded.length)),
      tile('Past due, not graded', formatCount(overdue.length), {
        detail: 'overdue',
        ...(overdue.length > 0 && { tone: 'amber' }),
      }),
      tile('No submissions yet', formatCount(noSubmissions.length), { detail: 'noSubmissions' }),
      tile('Average score', averageScore === null ? MISSING : String(averageScore)),
      tile('Teachers setting work', formatCount(byTeacher.length), { detail: 'teachers' }),
    ],
    bests: [
      byTeacher.length > 0 &&
        best(
          'Most assignments set',
          byTeacher[0].label,
          `${formatCount(byTeacher[0].count)} assignments`,
          {
            to: TEACHER_ROUTE(byTeacher[0].first.teacherId),
          },
        ),
      bySubject.length > 0 &&
        best(
          'Busiest subject',
          bySubject[0].label,
          `${formatCount(bySubject[0].count)} assignments`,
        ),
      ...rankingEnds(
        byRate,
        (r) => best('Best hand-in rate', titleOf(r), rateValue(r)),
        (r) => worst('Lowest hand-in rate', titleOf(r), rateValue(r)),
      ),
    ],
    charts: [
      chart('bar', 'Assignments by subject', bySubject, 'Assignments'),
      chart('bar', 'Assignments by class', byClass, 'Assignments'),
      chart('doughnut', 'By type', byType),
      chart('doughnut', 'By status', byStatus),
    ],
    details: {
      all: detailTable('Assignments', ROW_COLUMNS, rows.slice(0, 500).map(detailRow)),
      overdue: detailTable('Past due and not graded', ROW_COLUMNS, overdue.map(detailRow)),
      noSubmissions: detailTable(
        'Assignments with no submissions',
        ROW_COLUMNS,
        noSubmissions.map(detailRow),
      ),
      teachers: detailTable(
        'Assignments by teacher',
        [
          { key: 'teacher', label: 'Teacher' },
          { key: 'assignments', label: 'Assignments', align: 'right' },
          { key: 'submissions', label: 'Submissions', align: 'right' },
        ],
        byTeacher.map((g) => ({
          teacher: g.label,
          assignments: formatCount(g.count),
          submissions: formatCount(g.submissions),
          to: TEACHER_ROUTE(g.first.teacherId),
        })),
      ),
    },
  });
}
