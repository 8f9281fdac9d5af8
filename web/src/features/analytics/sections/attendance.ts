// Class registers and staff sign-ins over the chosen period. Registers are judged by their term;
// staff sign-ins by their term, else by their date.
import {
  attendanceLate,
  attendanceMarked,
  attendancePresent,
  best,
  chart,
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
  sectionColumns,
  sectionJoin,
  sectionLabel,
  sectionRoute,
  selectOne,
  selectRows,
  staffRoute,
  STUDENT_ROUTE,
  termFilter,
  termOrDateFilter,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
  type DetailColumn,
  type TileTone,
} from '../engine';

export const WEEKDAYS = [
  'Sunday',
  'Monday',
  'Tuesday',
  'Wednesday',
  'Thursday',
  'Friday',
  'Saturday',
] as const;

interface Tally {
  records: unknown;
  present: unknown;
}

interface ClassRow extends Tally {
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

interface StudentRow extends ClassRow {
  studentId: string;
  firstName: unknown;
  lastName: unknown;
  late: unknown;
}

interface StaffRow extends Tally {
  staffId: string;
  staffType: unknown;
  firstName: unknown;
  lastName: unknown;
  late: unknown;
}

const withRate = <T extends Tally>(rows: T[]) =>
  rows
    .map((row) => ({ ...row, rate: percentOf(row.present, row.records) }))
    .filter((row): row is T & { rate: number } => row.rate !== null);

/** Green from 90, amber from 75, red below; no tone without a rate. */
export function presentTone(rate: number | null): TileTone | undefined {
  if (rate === null) return undefined;
  if (rate >= 90) return 'green';
  if (rate >= 75) return 'amber';
  return 'red';
}

const weekdayName = (n: unknown) => {
  const i = n === null || n === undefined ? NaN : Number(n);
  return Number.isInteger(i) && i >= 0 && i <= 6 ? WEEKDAYS[i] : '?';
};

const STUDENT_COLUMNS: DetailColumn[] = [
  { key: 'student', label: 'Student' },
  { key: 'class', label: 'Class' },
  { key: 'marked', label: 'Days marked', align: 'right' },
  { key: 'absent', label: 'Absent', align: 'right' },
  { key: 'late', label: 'Late', align: 'right' },
  { key: 'present', label: 'Present', align: 'right' },
];

export async function loadAttendance(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const byTerm = termFilter(context, 'a.term_id');
  const registers = `FROM attendance a WHERE a.school_id = ? AND ${notDeleted('a')}
    AND ${attendanceMarked('a')}${byTerm.sql}`;
  const params = [school, ...byTerm.params];
  const presentSum = `SUM(CASE WHEN ${attendancePresent('a')} THEN 1 ELSE 0 END)`;
  const day = 'substr(a.date, 1, 10)';

  const staffPeriod = termOrDateFilter(context, 'sa.term_id', 'sa.date');
  const signIns = `FROM staff_attendance sa WHERE sa.school_id = ? AND ${notDeleted('sa')}
    AND ${attendanceMarked('sa')}${staffPeriod.sql}`;
  const staffParams = [school, ...staffPeriod.params];
  const staffPresent = `SUM(CASE WHEN ${attendancePresent('sa')} THEN 1 ELSE 0 END)`;
  const staffLate = `SUM(CASE WHEN ${attendanceLate('sa')} THEN 1 ELSE 0 END)`;

  const [totals, byStatus, bySource, byClass, byStudent, byWeekday, byWeek, staffTotals, byStaff] =
    await Promise.all([
      selectOne(
        context,
        `SELECT COUNT(*) AS records, ${presentSum} AS present,
           SUM(CASE WHEN ${attendanceLate('a')} THEN 1 ELSE 0 END) AS late,
           COUNT(DISTINCT ${day}) AS days, COUNT(DISTINCT a.student_id) AS students ${registers}`,
        params,
      ),
      selectRows<{ label: unknown; count: unknown }>(
        context,
        `SELECT UPPER(a.status) AS label, COUNT(*) AS count ${registers}
         GROUP BY UPPER(a.status) ORDER BY count DESC, label`,
        params,
      ),
      selectRows<{ label: unknown; count: unknown }>(
        context,
        `SELECT CASE WHEN COALESCE(TRIM(a.source), '') = '' THEN 'TEACHER'
             ELSE UPPER(TRIM(a.source)) END AS label, COUNT(*) AS count ${registers}
         GROUP BY label ORDER BY count DESC, label`,
        params,
      ),
      selectRows<ClassRow>(
        context,
        `SELECT ${sectionColumns}, COUNT(*) AS records, ${presentSum} AS present
         FROM attendance a ${sectionJoin('a.class_id')}
         WHERE a.school_id = ? AND ${notDeleted('a')} AND ${attendanceMarked('a')}${byTerm.sql}
           AND COALESCE(a.class_id, '') <> ''
         GROUP BY a.class_id ORDER BY c.class_num, cs.section`,
        params,
      ),
      selectRows<StudentRow>(
        context,
        `SELECT a.student_id AS studentId, s.first_name AS firstName, s.last_name AS lastName,
           ${sectionColumns}, COUNT(*) AS records, ${presentSum} AS present,
           SUM(CASE WHEN ${attendanceLate('a')} THEN 1 ELSE 0 END) AS late
         FROM attendance a JOIN students s ON s.id = a.student_id AND ${notDeleted('s')}
         ${sectionJoin('s.class_id')}
         WHERE a.school_id = ? AND ${notDeleted('a')} AND ${attendanceMarked('a')}${byTerm.sql}
         GROUP BY a.student_id ORDER BY s.last_name, s.first_name`,
        params,
      ),
      selectRows<Tally & { weekday: unknown }>(
        context,
        `SELECT CAST(strftime('%w', ${day}) AS INTEGER) AS weekday, COUNT(*) AS records,
           ${presentSum} AS present ${registers}
         GROUP BY weekday ORDER BY weekday`,
        params,
      ),
      selectRows<Tally & { week: unknown; firstDay: unknown }>(
        context,
        `SELECT strftime('%Y-%W', ${day}) AS week, MIN(${day}) AS firstDay, COUNT(*) AS records,
           ${presentSum} AS present ${registers} AND strftime('%Y-%W', ${day}) IS NOT NULL
         GROUP BY week ORDER BY week`,
        params,
      ),
      selectOne(
        context,
        `SELECT COUNT(*) AS records, ${staffPresent} AS present, ${staffLate} AS late,
           SUM(CASE WHEN sa.early_departure = 1 THEN 1 ELSE 0 END) AS early ${signIns}`,
        staffParams,
      ),
      selectRows<StaffRow>(
        context,
        `SELECT sa.staff_id AS staffId, st.staff_type AS staffType, st.first_name AS firstName,
           st.last_name AS lastName, COUNT(*) AS records, ${staffPresent} AS present,
           ${staffLate} AS late
         FROM staff_attendance sa JOIN staff st ON st.id = sa.staff_id AND ${notDeleted('st')}
         WHERE sa.school_id = ? AND ${notDeleted('sa')} AND ${attendanceMarked('sa')}${staffPeriod.sql}
         GROUP BY sa.staff_id ORDER BY st.last_name, st.first_name`,
        staffParams,
      ),
    ]);

  const records = toNumber(totals.records);
  const present = toNumber(totals.present);
  const rate = percentOf(present, records);
  const staffRecords = toNumber(staffTotals.records);
  const staffRate = percentOf(staffTotals.present, staffRecords);

  const classes = rankedBy(withRate(byClass), (c) => c.rate);
  const students = withRate(byStudent).map((s) => ({
    ...s,
    absent: toNumber(s.records) - toNumber(s.present),
    lateCount: toNumber(s.late),
  }));
  const perfect = students.filter((s) => s.absent === 0 && toNumber(s.records) >= 5);
  const mostAbsent = rankedBy(
    students.filter((s) => s.absent > 0),
    (s) => s.absent,
  );
  const mostLate = rankedBy(
    students.filter((s) => s.lateCount > 0),
    (s) => s.lateCount,
  );
  const staffRanked = withRate(byStaff).sort(
    (a, b) => b.rate - a.rate || toNumber(a.late) - toNumber(b.late),
  );
  const staffByLate = rankedBy(
    staffRanked.filter((s) => toNumber(s.late) > 0),
    (s) => toNumber(s.late),
  );

  const classLabel = (row: ClassRow) => sectionLabel(row, context.classNames);
  const studentRow = (s: (typeof students)[number]) => ({
    student: personName(s),
    class: classLabel(s),
    marked: formatCount(s.records),
    absent: formatCount(s.absent),
    late: formatCount(s.lateCount),
    present: formatPercent(s.rate),
    to: STUDENT_ROUTE(s.studentId),
  });
  const staffName = (s: StaffRow) => personName(s);
  const toStaff = (s: StaffRow) => staffRoute(s.staffId, s.staffType);

  return finalizeSection({
    key: 'attendance',
    title: 'Attendance',
    route: '/admin/attendance/students',
    routeLabel: 'Open attendance',
    tiles: [
      tile('Attendance records', formatCount(records), {
        hint: `${formatCount(totals.students)} students`,
      }),
      tile('Present rate', formatPercent(rate), {
        detail: 'classes',
        ...(presentTone(rate) && { tone: presentTone(rate) }),
      }),
      tile('School days marked', formatCount(totals.days)),
      tile('Late arrivals', formatCount(totals.late), { detail: 'mostLate' }),
      tile('Absences', formatCount(records - present), { detail: 'mostAbsent' }),
      tile('Full attendance', formatCount(perfect.length), {
        hint: 'No absence, 5+ days',
        detail: 'perfect',
      }),
      tile('Staff attendance records', formatCount(staffRecords)),
      tile('Staff present rate', formatPercent(staffRate), { detail: 'staff' }),
      tile('Staff late', formatCount(staffTotals.late), { detail: 'staffLate' }),
      tile('Staff left early', formatCount(staffTotals.early)),
    ],
    bests: [
      ...rankingEnds(
        classes,
        (c) =>
          best('Best attending class', classLabel(c), formatPercent(c.rate), {
            to: sectionRoute(c),
          }),
        (c) =>
          worst('Lowest attending class', classLabel(c), formatPercent(c.rate), {
            to: sectionRoute(c),
          }),
      ),
      mostAbsent.length > 0 &&
        worst(
          'Most absent student',
          personName(mostAbsent[0]),
          `${formatCount(mostAbsent[0].absent)} days absent`,
          { to: STUDENT_ROUTE(mostAbsent[0].studentId) },
        ),
      staffRanked.length > 0 &&
        best(
          'Most regular staff member',
          staffName(staffRanked[0]),
          formatPercent(staffRanked[0].rate),
          {
            to: toStaff(staffRanked[0]),
          },
        ),
      staffByLate.length > 0 &&
        worst(
          'Most often late (staff)',
          staffName(staffByLate[0]),
          `${formatCount(staffByLate[0].late)} times`,
          { to: toStaff(staffByLate[0]) },
        ),
    ],
    charts: [
      chart(
        'line',
        'Present rate by week',
        byWeek.map((w) => ({
          label: String(w.firstDay),
          count: percentOf(w.present, w.records) ?? 0,
        })),
        'Present %',
        { percent: true },
      ),
      chart(
        'bar',
        'Present rate by weekday',
        byWeekday.map((d) => ({
          label: weekdayName(d.weekday),
          count: percentOf(d.present, d.records) ?? 0,
        })),
        'Present %',
        { percent: true },
      ),
      chart('doughnut', 'Records by status', labelCounts(byStatus)),
      chart('doughnut', 'How attendance was taken', labelCounts(bySource)),
    ],
    details: {
      classes: detailTable(
        'Attendance by class',
        [
          { key: 'class', label: 'Class' },
          { key: 'records', label: 'Records', align: 'right' },
          { key: 'present', label: 'Present', align: 'right' },
        ],
        classes.map((c) => ({
          class: classLabel(c),
          records: formatCount(c.records),
          present: formatPercent(c.rate),
          to: sectionRoute(c),
        })),
      ),
      mostAbsent: detailTable(
        'Students by days absent',
        STUDENT_COLUMNS,
        mostAbsent.slice(0, 200).map(studentRow),
      ),
      mostLate: detailTable(
        'Students by late arrivals',
        STUDENT_COLUMNS,
        mostLate.slice(0, 200).map(studentRow),
      ),
      perfect: detailTable(
        'Students with full attendance',
        STUDENT_COLUMNS,
        perfect.slice(0, 500).map(studentRow),
      ),
      staff: detailTable(
        'Staff attendance',
        [
          { key: 'name', label: 'Staff member' },
          { key: 'marked', label: 'Days marked', align: 'right' },
          { key: 'late', label: 'Late', align: 'right' },
          { key: 'present', label: 'Present', align: 'right' },
        ],
        staffRanked.map((s) => ({
          name: staffName(s),
          marked: formatCount(s.records),
          late: formatCount(s.late),
          present: formatPercent(s.rate),
          to: toStaff(s),
        })),
      ),
      staffLate: detailTable(
        'Staff by late arrivals',
        [
          { key: 'name', label: 'Staff member' },
          { key: 'late', label: 'Late', align: 'right' },
          { key: 'present', label: 'Present', align: 'right' },
        ],
        staffByLate.map((s) => ({
          name: staffName(s),
          late: formatCount(s.late),
          present: formatPercent(s.rate),
          to: toStaff(s),
        })),
      ),
    },
    headline: { attendanceRate: rate },
  });
}
