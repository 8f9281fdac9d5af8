// The early-warning list as the local copy scores it. The scores cover a rolling window of the
// last 30 to 90 days, so the session and term choice does not apply.
import {
  capitalizeWords,
  chart,
  detailTable,
  finalizeSection,
  formatCount,
  MISSING,
  notDeleted,
  selectRows,
  STUDENT_ROUTE,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
  type DetailColumn,
} from '../engine';

interface RiskRow {
  studentId: string;
  firstName: unknown;
  lastName: unknown;
  className: unknown;
  score: unknown;
  band: unknown;
  attendance: unknown;
  grades: unknown;
  discipline: unknown;
}

const BANDS = [
  { band: 'HIGH', label: 'High' },
  { band: 'MEDIUM', label: 'Medium' },
  { band: 'LOW', label: 'Low' },
] as const;

const COLUMNS: DetailColumn[] = [
  { key: 'student', label: 'Student' },
  { key: 'class', label: 'Class' },
  { key: 'score', label: 'Risk score', align: 'right' },
  { key: 'attendance', label: 'Attendance', align: 'right' },
  { key: 'grades', label: 'Grades', align: 'right' },
  { key: 'discipline', label: 'Discipline', align: 'right' },
];

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const plain = (v: unknown) => String(toNumber(v));
const nameOf = (r: RiskRow) =>
  capitalizeWords(
    `${present(r.firstName) ? String(r.firstName) : ''} ${present(r.lastName) ? String(r.lastName) : ''}`,
  );

export async function loadRisk(context: AnalyticsContext): Promise<AnalyticsSection> {
  // The view scores every student row, so a student deleted here is kept out by hand.
  const rows = await selectRows<RiskRow>(
    context,
    `SELECT r.student_id AS studentId, r.first_name AS firstName, r.last_name AS lastName,
       r.class_name AS className, r.total_risk_score AS score, r.risk_band AS band,
       r.attendance_risk AS attendance, r.grade_risk AS grades, r.disciplinary_risk AS discipline
     FROM student_risk_summary r
     JOIN students s ON s.id = r.student_id AND ${notDeleted('s')}
     WHERE r.school_id = ?
     ORDER BY r.total_risk_score DESC, r.last_name, r.first_name`,
    [context.schoolId],
  );

  const inBand = (band: string) => rows.filter((r) => String(r.band ?? '').toUpperCase() === band);
  const high = inBand('HIGH');
  const medium = inBand('MEDIUM');
  const low = inBand('LOW');
  const top = rows[0];

  const detailRow = (r: RiskRow) => ({
    student: nameOf(r),
    class: present(r.className) ? String(r.className) : MISSING,
    score: plain(r.score),
    attendance: plain(r.attendance),
    grades: plain(r.grades),
    discipline: plain(r.discipline),
    to: STUDENT_ROUTE(r.studentId),
  });

  return finalizeSection({
    key: 'risk',
    title: 'Students at risk',
    note: 'Worked out from the last 30 to 90 days. Not affected by the session and term filter.',
    route: '/admin/reports/risk',
    routeLabel: 'Open early warning',
    tiles: [
      tile('High risk', formatCount(high.length), {
        detail: 'high',
        ...(high.length > 0 && { tone: 'red' }),
      }),
      tile('Medium risk', formatCount(medium.length), {
        detail: 'medium',
        ...(medium.length > 0 && { tone: 'amber' }),
      }),
      tile('Low risk', formatCount(low.length), { tone: 'green' }),
    ],
    bests: [
      !!top &&
        toNumber(top.score) > 0 &&
        worst('Highest risk', nameOf(top), `Score ${plain(top.score)}`, {
          to: STUDENT_ROUTE(top.studentId),
        }),
    ],
    charts: [
      chart(
        'doughnut',
        'Students by risk band',
        BANDS.map((b) => ({ label: b.label, count: inBand(b.band).length })).filter(
          (b) => b.count > 0,
        ),
      ),
    ],
    details: {
      high: detailTable('High-risk students', COLUMNS, high.map(detailRow)),
      medium: detailTable('Medium-risk students', COLUMNS, medium.map(detailRow)),
    },
    headline: { atRisk: high.length },
  });
}
