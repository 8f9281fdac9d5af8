// Disciplinary records of the chosen period, judged by their term, else by their date.
import {
  chart,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  inLabelOrder,
  MISSING,
  notDeleted,
  percentOf,
  personName,
  sectionColumns,
  sectionJoin,
  sectionLabel,
  selectRows,
  sentenceLabel,
  STUDENT_ROUTE,
  tallyBy,
  termOrDateFilter,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
  type DetailColumn,
} from '../engine';

interface RecordRow {
  id: string;
  title: unknown;
  date: unknown;
  severity: unknown;
  category: unknown;
  type: unknown;
  status: unknown;
  isResolved: unknown;
  parentNotified: unknown;
  studentId: unknown;
  firstName: unknown;
  lastName: unknown;
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

interface StudentRow {
  studentId: string;
  firstName: unknown;
  lastName: unknown;
  records: unknown;
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

const SERIOUS = new Set(['HIGH', 'SEVERE', 'CRITICAL', 'MAJOR']);
const CLOSING_STATUSES = new Set(['RESOLVED', 'CLOSED']);

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const upper = (v: unknown) => (present(v) ? String(v).trim().toUpperCase() : '');

// A record the school closed is settled whether or not anyone ticked "resolved".
const isResolved = (r: RecordRow) =>
  toNumber(r.isResolved) === 1 || CLOSING_STATUSES.has(upper(r.status));
const isSerious = (r: RecordRow) => SERIOUS.has(upper(r.severity));

const RECORD_COLUMNS: DetailColumn[] = [
  { key: 'date', label: 'Date' },
  { key: 'student', label: 'Student' },
  { key: 'class', label: 'Class' },
  { key: 'record', label: 'Record' },
  { key: 'severity', label: 'Severity' },
  { key: 'status', label: 'Status' },
];

export async function loadDiscipline(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const period = termOrDateFilter(context, 'd.term_id', 'd.date');
  const params = [school, ...period.params];

  const [records, byStudent] = await Promise.all([
    selectRows<RecordRow>(
      context,
      `SELECT d.id AS id, d.title AS title, d.date AS date, d.severity AS severity,
         d.category AS category, d.type AS type, d.status AS status,
         d.is_resolved AS isResolved, d.parent_notified AS parentNotified,
         d.student_id AS studentId, s.first_name AS firstName, s.last_name AS lastName,
         ${sectionColumns}
       FROM disciplinary_records d
       LEFT JOIN students s ON s.id = d.student_id AND ${notDeleted('s')}
       ${sectionJoin('s.class_id')}
       WHERE d.school_id = ? AND ${notDeleted('d')}${period.sql}
       ORDER BY d.date DESC, d.id`,
      params,
    ),
    selectRows<StudentRow>(
      context,
      `SELECT d.student_id AS studentId, s.first_name AS firstName, s.last_name AS lastName,
         COUNT(*) AS records, ${sectionColumns}
       FROM disciplinary_records d
       JOIN students s ON s.id = d.student_id AND ${notDeleted('s')}
       ${sectionJoin('s.class_id')}
       WHERE d.school_id = ? AND ${notDeleted('d')}${period.sql}
       GROUP BY d.student_id ORDER BY records DESC, s.last_name, s.first_name`,
      params,
    ),
  ]);

  const classLabel = (row: RecordRow | StudentRow) => sectionLabel(row, context.classNames);
  const resolved = records.filter(isResolved);
  const open = records.filter((r) => !isResolved(r));
  const serious = records.filter(isSerious);
  const notified = records.filter((r) => toNumber(r.parentNotified) === 1);

  const bySeverity = tallyBy(records, (r) => sentenceLabel(r.severity));
  const byKind = tallyBy(records, (r) => sentenceLabel(present(r.category) ? r.category : r.type));
  const byClass = tallyBy(records, (r) => sentenceLabel(classLabel(r)));
  const byMonth = inLabelOrder(
    tallyBy(records, (r) => (present(r.date) ? String(r.date).slice(0, 7) : 'No date')),
  );
  // Records of students without a class are no class's record.
  const topClass = byClass.length > 0 && byClass[0].label !== MISSING ? byClass[0] : null;

  const recordRow = (r: RecordRow) => ({
    date: present(r.date) ? String(r.date).slice(0, 10) : MISSING,
    student: personName(r),
    class: classLabel(r),
    record: present(r.title) ? String(r.title) : MISSING,
    severity: sentenceLabel(r.severity),
    status: isResolved(r) ? 'Resolved' : 'Open',
    to: present(r.studentId) ? STUDENT_ROUTE(r.studentId) : '/admin/reports/disciplinary',
  });
  const recordsValue = (n: unknown) => `${formatCount(n)} records`;

  return finalizeSection({
    key: 'discipline',
    title: 'Discipline',
    route: '/admin/reports/disciplinary',
    routeLabel: 'Open disciplinary records',
    tiles: [
      tile('Disciplinary records', formatCount(records.length), { detail: 'records' }),
      tile('Students involved', formatCount(byStudent.length), { detail: 'students' }),
      tile('Resolved', formatCount(resolved.length), {
        ...(records.length > 0 && {
          hint: `${formatPercent(percentOf(resolved.length, records.length))} of records`,
        }),
      }),
      tile('Still open', formatCount(open.length), {
        detail: 'open',
        ...(open.length > 0 && { tone: 'amber' }),
      }),
      tile('Serious records', formatCount(serious.length), {
        detail: 'serious',
        ...(serious.length > 0 && { tone: 'red' }),
      }),
      tile('Parents notified', formatCount(notified.length)),
    ],
    bests: [
      byStudent.length > 0 &&
        worst('Most records', personName(byStudent[0]), recordsValue(byStudent[0].records), {
          to: STUDENT_ROUTE(byStudent[0].studentId),
        }),
      !!topClass && worst('Class with most records', topClass.label, recordsValue(topClass.count)),
      byKind.length > 0 &&
        worst('Most common kind', byKind[0].label, recordsValue(byKind[0].count)),
    ],
    charts: [
      chart('doughnut', 'By severity', bySeverity, 'Records'),
      chart('bar', 'By category', byKind, 'Records'),
      chart('bar', 'By class', byClass, 'Records'),
      chart('line', 'Records by month', byMonth, 'Records'),
    ],
    details: {
      records: detailTable(
        'Disciplinary records',
        RECORD_COLUMNS,
        records.slice(0, 1000).map(recordRow),
      ),
      open: detailTable('Open records', RECORD_COLUMNS, open.map(recordRow)),
      serious: detailTable('Serious records', RECORD_COLUMNS, serious.map(recordRow)),
      students: detailTable(
        'Students by number of records',
        [
          { key: 'student', label: 'Student' },
          { key: 'class', label: 'Class' },
          { key: 'records', label: 'Records', align: 'right' },
        ],
        byStudent.map((s) => ({
          student: personName(s),
          class: classLabel(s),
          records: formatCount(s.records),
          to: STUDENT_ROUTE(s.studentId),
        })),
      ),
    },
  });
}
