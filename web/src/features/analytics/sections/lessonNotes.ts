// Lesson notes, summaries and key points of the chosen terms, and the scheme-of-work weeks as
// they stand now.
import {
  best,
  capitalizeWords,
  chart,
  detailTable,
  finalizeSection,
  formatCount,
  labelCounts,
  LOCAL_COPY_NOTE,
  notDeleted,
  rankingEnds,
  sectionColumns,
  sectionJoin,
  sectionLabel,
  selectOne,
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

interface TeacherRow {
  teacherId: string;
  firstName: unknown;
  lastName: unknown;
  notes: unknown;
  flagged: unknown;
  weeks: unknown;
}

interface ClassRow {
  notes: unknown;
  sectionId: unknown;
  classNum: unknown;
  className: unknown;
  section: unknown;
}

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
const nameOf = (r: { firstName: unknown; lastName: unknown }) =>
  capitalizeWords(`${text(r.firstName)} ${text(r.lastName)}`);

export async function loadLessonNotes(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const byTerm = termFilter(context, 'n.term_id');
  const notes = `FROM lesson_notes n WHERE n.school_id = ? AND ${notDeleted('n')}${byTerm.sql}`;
  const params = [school, ...byTerm.params];
  const countOf = (table: string) => {
    const own = termFilter(context, 'x.term_id');
    return selectOne<{ count: unknown }>(
      context,
      `SELECT COUNT(*) AS count FROM ${table} x
       WHERE x.school_id = ? AND ${notDeleted('x')}${own.sql}`,
      [school, ...own.params],
    );
  };

  const [totals, summaries, keyPoints, byTeacher, bySubject, byClass, silent, weeks] =
    await Promise.all([
      selectOne<{ notes: unknown; flagged: unknown; teachers: unknown; weeks: unknown }>(
        context,
        `SELECT COUNT(*) AS notes,
           SUM(CASE WHEN n.has_open_flag = 1 THEN 1 ELSE 0 END) AS flagged,
           COUNT(DISTINCT n.teacher_id) AS teachers, COUNT(DISTINCT n.week_number) AS weeks
         ${notes}`,
        params,
      ),
      countOf('lesson_summaries'),
      countOf('lesson_key_points'),
      selectRows<TeacherRow>(
        context,
        `SELECT n.teacher_id AS teacherId, t.first_name AS firstName, t.last_name AS lastName,
           COUNT(*) AS notes, SUM(CASE WHEN n.has_open_flag = 1 THEN 1 ELSE 0 END) AS flagged,
           COUNT(DISTINCT n.week_number) AS weeks
         FROM lesson_notes n JOIN teachers t ON t.id = n.teacher_id AND ${notDeleted('t')}
         WHERE n.school_id = ? AND ${notDeleted('n')}${byTerm.sql}
         GROUP BY n.teacher_id ORDER BY notes DESC, t.last_name, t.first_name`,
        params,
      ),
      selectRows<LabelRow>(
        context,
        `SELECT sub.name AS label, COUNT(*) AS count
         FROM lesson_notes n JOIN subjects sub ON sub.id = n.subject_id AND ${notDeleted('sub')}
         WHERE n.school_id = ? AND ${notDeleted('n')}${byTerm.sql}
         GROUP BY n.subject_id ORDER BY count DESC, sub.name`,
        params,
      ),
      selectRows<ClassRow>(
        context,
        `SELECT COUNT(*) AS notes, ${sectionColumns}
         FROM lesson_notes n ${sectionJoin('n.class_section_id')}
         WHERE n.school_id = ? AND ${notDeleted('n')}${byTerm.sql}
           AND COALESCE(n.class_section_id, '') <> ''
         GROUP BY n.class_section_id ORDER BY notes DESC, c.class_num, cs.section`,
        params,
      ),
      // Notes of other terms do not speak for this one.
      selectRows<{ teacherId: string; firstName: unknown; lastName: unknown }>(
        context,
        `SELECT t.id AS teacherId, t.first_name AS firstName, t.last_name AS lastName
         FROM teachers t
         WHERE t.school_id = ? AND ${notDeleted('t')}
           AND EXISTS (SELECT 1 FROM subject_assignments sa
             WHERE sa.teacher_id = t.id AND ${notDeleted('sa')})
           AND NOT EXISTS (SELECT 1 FROM lesson_notes n
             WHERE n.teacher_id = t.id AND n.school_id = ? AND ${notDeleted('n')}${byTerm.sql})
         ORDER BY t.last_name COLLATE NOCASE, t.first_name COLLATE NOCASE, t.id`,
        [school, school, ...byTerm.params],
      ),
      selectRows<LabelRow>(
        context,
        `SELECT CASE WHEN COALESCE(TRIM(w.status), '') = '' THEN 'DRAFT'
             ELSE UPPER(TRIM(w.status)) END AS label, COUNT(*) AS count
         FROM scheme_of_work_weeks w WHERE w.school_id = ? AND ${notDeleted('w')}
         GROUP BY label ORDER BY count DESC, label`,
        [school],
      ),
    ]);

  const flagged = toNumber(totals.flagged);
  const plannedWeeks = weeks.reduce((n, w) => n + toNumber(w.count), 0);
  const notesValue = (r: TeacherRow) => `${formatCount(r.notes)} notes`;

  return finalizeSection({
    key: 'lessonNotes',
    title: 'Lesson notes and scheme of work',
    note: `${LOCAL_COPY_NOTE} Scheme-of-work weeks are current totals.`,
    route: '/admin/curriculum/lesson-notes',
    routeLabel: 'Open lesson notes',
    tiles: [
      tile('Lesson notes written', formatCount(totals.notes), { detail: 'teachers' }),
      tile('Notes with an open flag', formatCount(flagged), {
        ...(flagged > 0 && { tone: 'amber' }),
      }),
      tile('Teachers writing notes', formatCount(totals.teachers), { detail: 'teachers' }),
      tile('Teachers with no notes', formatCount(silent.length), {
        detail: 'silent',
        ...(silent.length > 0 && { tone: 'amber' }),
      }),
      tile('Weeks covered', formatCount(totals.weeks)),
      tile('Lesson summaries', formatCount(summaries.count)),
      tile('Key-point sets', formatCount(keyPoints.count)),
      tile('Scheme-of-work weeks planned', formatCount(plannedWeeks), {
        to: '/admin/curriculum/scheme-of-work-review',
      }),
    ],
    bests: rankingEnds(
      byTeacher,
      (r) =>
        best('Most lesson notes', nameOf(r), notesValue(r), { to: TEACHER_ROUTE(r.teacherId) }),
      (r) =>
        worst('Fewest lesson notes', nameOf(r), notesValue(r), { to: TEACHER_ROUTE(r.teacherId) }),
    ),
    charts: [
      chart(
        'bar',
        'Lesson notes by subject',
        bySubject.map((s) => ({ label: sentenceLabel(s.label), count: s.count })),
        'Notes',
      ),
      chart(
        'bar',
        'Lesson notes by class',
        byClass.map((c) => ({ label: sectionLabel(c, context.classNames), count: c.notes })),
        'Notes',
      ),
      chart('doughnut', 'Scheme-of-work weeks by status', labelCounts(weeks)),
    ],
    details: {
      teachers: detailTable(
        'Lesson notes by teacher',
        [
          { key: 'teacher', label: 'Teacher' },
          { key: 'notes', label: 'Notes', align: 'right' },
          { key: 'weeks', label: 'Weeks covered', align: 'right' },
          { key: 'flags', label: 'Open flags', align: 'right' },
        ],
        byTeacher.map((r) => ({
          teacher: nameOf(r),
          notes: formatCount(r.notes),
          weeks: formatCount(r.weeks),
          flags: formatCount(r.flagged),
          to: TEACHER_ROUTE(r.teacherId),
        })),
      ),
      silent: detailTable(
        'Teachers with subjects but no lesson notes',
        [{ key: 'teacher', label: 'Teacher' }],
        silent.map((r) => ({ teacher: nameOf(r), to: TEACHER_ROUTE(r.teacherId) })),
      ),
    },
  });
}
