// Lesson check-in of the chosen period, judged by the lesson's term, else by its date. Only
// lessons that were due count toward a rate: a cancelled or coming lesson is nobody's miss.
import {
  best,
  capitalizeWords,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  labelCounts,
  LESSON_DUE_STATUSES,
  LOCAL_COPY_NOTE,
  notDeleted,
  percentOf,
  selectOne,
  selectRows,
  sentenceLabel,
  TEACHER_ROUTE,
  termOrDateFilter,
  tile,
  toNumber,
  worst,
  chart,
  type AnalyticsContext,
  type AnalyticsSection,
  type DetailColumn,
  type TileTone,
} from '../engine';

interface LabelRow {
  label: unknown;
  count: unknown;
}

interface TeacherRow {
  teacherId: string;
  firstName: unknown;
  lastName: unknown;
  lessons: unknown;
  taught: unknown;
  missed: unknown;
  late: unknown;
}

interface SubjectRow {
  name: unknown;
  lessons: unknown;
  taught: unknown;
}

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
const STATUS = `UPPER(COALESCE(pa.status, 'SCHEDULED'))`;
const DUE = `${STATUS} IN (${LESSON_DUE_STATUSES.map((s) => `'${s}'`).join(', ')})`;

/** Green from 90, amber from 75, red below. */
function checkInTone(rate: number | null): TileTone | undefined {
  if (rate === null) return undefined;
  if (rate >= 90) return 'green';
  if (rate >= 75) return 'amber';
  return 'red';
}

export async function loadLessons(context: AnalyticsContext): Promise<AnalyticsSection> {
  const period = termOrDateFilter(context, 'pa.term_id', 'pa.date');
  const lessons = `FROM period_attendance pa WHERE pa.school_id = ? AND ${notDeleted('pa')}${period.sql}`;
  const params = [context.schoolId, ...period.params];

  const [byStatus, totals, byTeacher, bySubject] = await Promise.all([
    selectRows<LabelRow>(
      context,
      `SELECT ${STATUS} AS label, COUNT(*) AS count ${lessons}
       GROUP BY label ORDER BY count DESC, label`,
      params,
    ),
    selectOne<{ late: unknown; repNo: unknown; excusePending: unknown }>(
      context,
      `SELECT SUM(CASE WHEN pa.late = 1 THEN 1 ELSE 0 END) AS late,
         SUM(CASE WHEN UPPER(COALESCE(pa.rep_answer, '')) = 'NO' THEN 1 ELSE 0 END) AS repNo,
         SUM(CASE WHEN UPPER(COALESCE(pa.excuse_status, '')) = 'PENDING' THEN 1 ELSE 0 END)
           AS excusePending
       ${lessons}`,
      params,
    ),
    selectRows<TeacherRow>(
      context,
      `SELECT pa.teacher_id AS teacherId, t.first_name AS firstName, t.last_name AS lastName,
         COUNT(*) AS lessons,
         SUM(CASE WHEN ${STATUS} = 'PRESENT' THEN 1 ELSE 0 END) AS taught,
         SUM(CASE WHEN ${STATUS} IN ('MISSED', 'ABSENT') THEN 1 ELSE 0 END) AS missed,
         SUM(CASE WHEN pa.late = 1 THEN 1 ELSE 0 END) AS late
       FROM period_attendance pa JOIN teachers t ON t.id = pa.teacher_id AND ${notDeleted('t')}
       WHERE pa.school_id = ? AND ${notDeleted('pa')}${period.sql} AND ${DUE}
       GROUP BY pa.teacher_id ORDER BY t.last_name, t.first_name`,
      params,
    ),
    selectRows<SubjectRow>(
      context,
      `SELECT sub.name AS name, COUNT(*) AS lessons,
         SUM(CASE WHEN ${STATUS} = 'PRESENT' THEN 1 ELSE 0 END) AS taught
       FROM period_attendance pa JOIN subjects sub ON sub.id = pa.subject_id AND ${notDeleted('sub')}
       WHERE pa.school_id = ? AND ${notDeleted('pa')}${period.sql} AND ${DUE}
       GROUP BY pa.subject_id ORDER BY lessons DESC, sub.name`,
      params,
    ),
  ]);

  const statusCount = (...statuses: string[]) =>
    byStatus
      .filter((s) => statuses.includes(String(s.label)))
      .reduce((n, s) => n + toNumber(s.count), 0);
  const due = statusCount(...LESSON_DUE_STATUSES);
  const checkedIn = statusCount('PRESENT');
  const missed = statusCount('MISSED', 'ABSENT');
  const rate = percentOf(checkedIn, due);
  const late = toNumber(totals.late);
  const excusePending = toNumber(totals.excusePending);

  const teachers = byTeacher
    .map((r) => ({
      ...r,
      name: capitalizeWords(`${text(r.firstName)} ${text(r.lastName)}`),
      rate: percentOf(r.taught, r.lessons) ?? 0,
    }))
    .sort((a, b) => b.rate - a.rate || toNumber(b.lessons) - toNumber(a.lessons));
  const byMissed = teachers
    .filter((t) => toNumber(t.missed) > 0)
    .sort((a, b) => toNumber(b.missed) - toNumber(a.missed));
  const tone = due > 0 ? checkInTone(rate) : undefined;

  const columns = (...keys: Array<[string, string]>): DetailColumn[] => [
    { key: 'teacher', label: 'Teacher' },
    ...keys.map(([key, label]) => ({ key, label, align: 'right' as const })),
  ];

  return finalizeSection({
    key: 'lessons',
    title: 'Lesson check-in',
    note: LOCAL_COPY_NOTE,
    route: '/admin/staff/accountability',
    routeLabel: 'Open accountability',
    tiles: [
      tile('Lessons due', formatCount(due), { detail: 'teachers' }),
      tile('Checked in', formatCount(checkedIn), {
        ...(due > 0 && { hint: `${formatPercent(rate)} of lessons` }),
        ...(tone && { tone }),
      }),
      tile('Missed', formatCount(missed), {
        detail: 'missed',
        ...(missed > 0 && { tone: 'red' }),
      }),
      tile('Checked in late', formatCount(late), { ...(late > 0 && { tone: 'amber' }) }),
      tile('Disputed by class reps', formatCount(statusCount('DISPUTED')), {
        hint: `${formatCount(totals.repNo)} reps said no`,
      }),
      tile('Excused', formatCount(statusCount('EXCUSED'))),
      tile('Excuses waiting', formatCount(excusePending), {
        to: '/admin/staff/accountability',
        ...(excusePending > 0 && { tone: 'amber' }),
      }),
      tile('Cancelled', formatCount(statusCount('CANCELLED'))),
      tile('Still to come', formatCount(statusCount('SCHEDULED'))),
    ],
    bests: [
      teachers.length > 0 &&
        best(
          'Most reliable teacher',
          teachers[0].name,
          `${formatPercent(teachers[0].rate)} of ${formatCount(teachers[0].lessons)} lessons`,
          { to: TEACHER_ROUTE(teachers[0].teacherId) },
        ),
      byMissed.length > 0 &&
        worst(
          'Most missed lessons',
          byMissed[0].name,
          `${formatCount(byMissed[0].missed)} missed`,
          {
            to: TEACHER_ROUTE(byMissed[0].teacherId),
          },
        ),
    ],
    charts: [
      chart('doughnut', 'Lessons by outcome', labelCounts(byStatus)),
      {
        type: 'bar',
        title: 'Lessons by subject',
        labels: bySubject.map((s) => sentenceLabel(s.name)),
        series: [
          { label: 'Due', data: bySubject.map((s) => toNumber(s.lessons)) },
          { label: 'Checked in', data: bySubject.map((s) => toNumber(s.taught)) },
        ],
      },
    ],
    details: {
      teachers: detailTable(
        'Lesson check-in by teacher',
        columns(
          ['lessons', 'Lessons'],
          ['taught', 'Checked in'],
          ['missed', 'Missed'],
          ['late', 'Late'],
          ['rate', 'Rate'],
        ),
        teachers.map((t) => ({
          teacher: t.name,
          lessons: formatCount(t.lessons),
          taught: formatCount(t.taught),
          missed: formatCount(t.missed),
          late: formatCount(t.late),
          rate: formatPercent(t.rate),
          to: TEACHER_ROUTE(t.teacherId),
        })),
      ),
      missed: detailTable(
        'Teachers by missed lessons',
        columns(['missed', 'Missed'], ['lessons', 'Lessons'], ['rate', 'Rate']),
        byMissed.map((t) => ({
          teacher: t.name,
          missed: formatCount(t.missed),
          lessons: formatCount(t.lessons),
          rate: formatPercent(t.rate),
          to: TEACHER_ROUTE(t.teacherId),
        })),
      ),
    },
  });
}
