// Timetables of the chosen terms, teaching aids uploaded in the period, and who teaches what
// now. Teaching load and unassigned subjects are current totals.
import {
  capitalizeWords,
  chart,
  dateFilter,
  detailTable,
  finalizeSection,
  formatCount,
  jsonListLength,
  labelCounts,
  notDeleted,
  selectRows,
  sentenceLabel,
  TEACHER_ROUTE,
  termFilter,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
} from '../engine';

interface LabelRow {
  label: unknown;
  count: unknown;
}

interface LoadRow {
  teacherId: string;
  firstName: unknown;
  lastName: unknown;
  subjects: unknown;
  classes: unknown;
}

interface SubjectRow {
  id: string;
  name: unknown;
}

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
const nameOf = (r: LoadRow) => capitalizeWords(`${text(r.firstName)} ${text(r.lastName)}`);

export async function loadTeaching(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const byTerm = termFilter(context, 'tt.term_id');
  const uploaded = dateFilter(context, 'ta.date_uploaded');

  const [timetables, aids, load, unassigned] = await Promise.all([
    selectRows<LabelRow>(
      context,
      `SELECT CASE WHEN COALESCE(TRIM(tt.status), '') = '' THEN 'DRAFT'
           ELSE UPPER(TRIM(tt.status)) END AS label, COUNT(*) AS count
       FROM timetables tt WHERE tt.school_id = ? AND ${notDeleted('tt')}${byTerm.sql}
       GROUP BY label ORDER BY count DESC, label`,
      [school, ...byTerm.params],
    ),
    selectRows<LabelRow>(
      context,
      `SELECT CASE WHEN COALESCE(TRIM(ta.type), '') = '' THEN 'OTHER'
           ELSE UPPER(TRIM(ta.type)) END AS label, COUNT(*) AS count
       FROM teaching_aids ta WHERE ta.school_id = ? AND ${notDeleted('ta')}${uploaded.sql}
       GROUP BY label ORDER BY count DESC, label`,
      [school, ...uploaded.params],
    ),
    // A class list that is damaged text counts as no classes rather than failing the section.
    selectRows<LoadRow>(
      context,
      `SELECT t.id AS teacherId, t.first_name AS firstName, t.last_name AS lastName,
         COUNT(sa.id) AS subjects, COALESCE(SUM(${jsonListLength('sa.classes')}), 0) AS classes
       FROM teachers t
       LEFT JOIN subject_assignments sa ON sa.teacher_id = t.id AND ${notDeleted('sa')}
       WHERE t.school_id = ? AND ${notDeleted('t')}
       GROUP BY t.id ORDER BY classes DESC, subjects DESC, t.last_name, t.first_name`,
      [school],
    ),
    selectRows<SubjectRow>(
      context,
      `SELECT sub.id AS id, sub.name AS name FROM subjects sub
       WHERE sub.school_id = ? AND ${notDeleted('sub')}
         AND NOT EXISTS (SELECT 1 FROM subject_assignments sa
           WHERE sa.subject_id = sub.id AND ${notDeleted('sa')})
       ORDER BY sub.name, sub.id`,
      [school],
    ),
  ]);

  const countOf = (label: string) =>
    timetables.filter((t) => t.label === label).reduce((n, t) => n + toNumber(t.count), 0);
  const allTimetables = timetables.reduce((n, t) => n + toNumber(t.count), 0);
  const waiting = countOf('PENDING') + countOf('CONFLICT');
  const aidCount = aids.reduce((n, a) => n + toNumber(a.count), 0);
  const teaching = load.filter((r) => toNumber(r.subjects) > 0);
  const idle = load.filter((r) => toNumber(r.subjects) === 0);
  const heaviest = teaching[0];

  return finalizeSection({
    key: 'teaching',
    title: 'Timetables and teaching load',
    route: '/admin/timetables',
    routeLabel: 'Open timetables',
    tiles: [
      tile('Class timetables', formatCount(allTimetables)),
      tile('Approved', formatCount(countOf('APPROVED'))),
      tile('Waiting for approval', formatCount(waiting), {
        to: '/admin/timetables',
        ...(waiting > 0 && { tone: 'amber' }),
      }),
      tile('Teaching aids', formatCount(aidCount)),
      tile('Teachers with subjects', formatCount(teaching.length), { detail: 'load' }),
      tile('Teachers with no subject', formatCount(idle.length), {
        detail: 'idle',
        ...(idle.length > 0 && { tone: 'amber' }),
      }),
      tile('Subjects with no teacher', formatCount(unassigned.length), {
        detail: 'unassigned',
        ...(unassigned.length > 0 && { tone: 'red' }),
      }),
    ],
    bests: [
      !!heaviest &&
        worst(
          'Heaviest teaching load',
          nameOf(heaviest),
          `${formatCount(heaviest.classes)} classes, ${formatCount(heaviest.subjects)} subjects`,
          { neutral: true, to: TEACHER_ROUTE(heaviest.teacherId) },
        ),
    ],
    charts: [
      chart('doughnut', 'Timetables by status', labelCounts(timetables)),
      chart('doughnut', 'Teaching aids by type', labelCounts(aids)),
    ],
    details: {
      load: detailTable(
        'Teaching load',
        [
          { key: 'teacher', label: 'Teacher' },
          { key: 'subjects', label: 'Subjects', align: 'right' },
          { key: 'classes', label: 'Classes', align: 'right' },
        ],
        teaching.map((r) => ({
          teacher: nameOf(r),
          subjects: formatCount(r.subjects),
          classes: formatCount(r.classes),
          to: TEACHER_ROUTE(r.teacherId),
        })),
      ),
      idle: detailTable(
        'Teachers with no subject',
        [{ key: 'teacher', label: 'Teacher' }],
        idle.map((r) => ({ teacher: nameOf(r), to: TEACHER_ROUTE(r.teacherId) })),
      ),
      unassigned: detailTable(
        'Subjects with no teacher',
        [{ key: 'subject', label: 'Subject' }],
        unassigned.map((s) => ({
          subject: sentenceLabel(s.name),
          to: `/admin/subjects/${s.id}`,
        })),
      ),
    },
  });
}
