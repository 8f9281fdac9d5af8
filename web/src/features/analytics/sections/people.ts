// Who is in the school now: students, staff, classes and subjects. Current totals, so the
// period filter does not apply.
import {
  best,
  capitalizeWords,
  chart,
  currentStudent,
  detailTable,
  finalizeSection,
  formatCount,
  labelCounts,
  MISSING,
  NON_TEACHING_ROUTE,
  nonExternalStudent,
  notDeleted,
  personName,
  rankedBy,
  sectionLabel,
  sectionRoute,
  selectOne,
  selectRows,
  sentenceLabel,
  TEACHER_ROUTE,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
} from '../engine';

interface StudentCounts {
  current: number;
  inactive: number;
  graduated: number;
  external: number;
}

interface LabelRow {
  label: unknown;
  count: unknown;
}

interface SectionRow {
  sectionId: string;
  classNum: unknown;
  className: unknown;
  section: unknown;
  classTeacherId: unknown;
  classStatus: unknown;
  students: unknown;
  teacherName: unknown;
}

interface StaffRow {
  id: string;
  firstName: unknown;
  lastName: unknown;
  status: unknown;
  department: unknown;
  role?: unknown;
}

const approved = (row: StaffRow) => String(row.status || 'APPROVED').toUpperCase() === 'APPROVED';
const pending = (row: StaffRow) => String(row.status ?? '').toUpperCase() === 'PENDING';

export async function loadPeople(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const current = currentStudent('s');
  const nonExternal = nonExternalStudent('s');

  const [counts, bySex, byHouse, byYear, sectionRows, teachers, staff, byRole, subjects, classes] =
    await Promise.all([
      selectOne<Partial<StudentCounts> & Record<string, unknown>>(
        context,
        `SELECT
           SUM(CASE WHEN ${current} THEN 1 ELSE 0 END) AS current,
           SUM(CASE WHEN ${nonExternal} AND s.is_active = 0 AND COALESCE(s.graduated_at, '') = ''
             AND UPPER(COALESCE(s.status, '')) <> 'GRADUATED' THEN 1 ELSE 0 END) AS inactive,
           SUM(CASE WHEN ${nonExternal} AND (COALESCE(s.graduated_at, '') <> ''
             OR UPPER(COALESCE(s.status, '')) = 'GRADUATED') THEN 1 ELSE 0 END) AS graduated,
           SUM(CASE WHEN ${notDeleted('s')} AND s.is_external_candidate = 1 THEN 1 ELSE 0 END)
             AS external
         FROM students s WHERE s.school_id = ?`,
        [school],
      ),
      selectRows<LabelRow>(
        context,
        `SELECT CASE WHEN COALESCE(TRIM(s.sex), '') = '' THEN 'Not set' ELSE TRIM(s.sex) END AS label,
           COUNT(*) AS count
         FROM students s WHERE s.school_id = ? AND ${current}
         GROUP BY UPPER(label) ORDER BY count DESC, UPPER(label)`,
        [school],
      ),
      selectRows<LabelRow>(
        context,
        `SELECT TRIM(s.house) AS label, COUNT(*) AS count
         FROM students s WHERE s.school_id = ? AND ${current} AND COALESCE(TRIM(s.house), '') <> ''
         GROUP BY UPPER(TRIM(s.house)) ORDER BY count DESC, UPPER(label)`,
        [school],
      ),
      selectRows<LabelRow>(
        context,
        `SELECT CAST(TRIM(s.year_admitted) AS TEXT) AS label, COUNT(*) AS count
         FROM students s
         WHERE s.school_id = ? AND ${nonExternal} AND COALESCE(TRIM(s.year_admitted), '') <> ''
         GROUP BY label ORDER BY label`,
        [school],
      ),
      selectRows<SectionRow>(
        context,
        `SELECT cs.id AS sectionId, c.class_num AS classNum, c.name AS className,
           cs.section AS section, cs.class_teacher_id AS classTeacherId, c.status AS classStatus,
           COALESCE(enrolled.n, 0) AS students,
           TRIM(COALESCE(t.first_name, '') || ' ' || COALESCE(t.last_name, '')) AS teacherName
         FROM class_sections cs
         LEFT JOIN classes c ON c.id = cs.class_id
         LEFT JOIN teachers t ON t.id = cs.class_teacher_id
         LEFT JOIN (
           SELECT s.class_id AS sectionId, COUNT(*) AS n FROM students s
           WHERE s.school_id = ? AND ${current} GROUP BY s.class_id
         ) enrolled ON enrolled.sectionId = cs.id
         WHERE cs.school_id = ? AND ${notDeleted('cs')}
         ORDER BY c.class_num, cs.section`,
        [school, school],
      ),
      selectRows<StaffRow>(
        context,
        `SELECT t.id AS id, t.first_name AS firstName, t.last_name AS lastName, t.status AS status,
           t.is_active AS isActive, t.sex AS sex, t.department AS department,
           t.employment_type AS employmentType
         FROM teachers t WHERE t.school_id = ? AND ${notDeleted('t')}
         ORDER BY t.last_name, t.first_name`,
        [school],
      ),
      selectRows<StaffRow>(
        context,
        `SELECT n.id AS id, n.first_name AS firstName, n.last_name AS lastName, n.status AS status,
           n.is_active AS isActive, n.sex AS sex, n.role AS role, n.department AS department
         FROM non_teaching_staff n WHERE n.school_id = ? AND ${notDeleted('n')}
         ORDER BY n.last_name, n.first_name`,
        [school],
      ),
      selectRows<LabelRow>(
        context,
        `SELECT CASE WHEN COALESCE(TRIM(n.role), '') = '' THEN 'Not set' ELSE TRIM(n.role) END AS label,
           COUNT(*) AS count
         FROM non_teaching_staff n WHERE n.school_id = ? AND ${notDeleted('n')}
         GROUP BY UPPER(label) ORDER BY count DESC, UPPER(label)`,
        [school],
      ),
      selectOne(
        context,
        `SELECT COUNT(*) AS n FROM subjects x WHERE x.school_id = ? AND ${notDeleted('x')}`,
        [school],
      ),
      selectOne(
        context,
        `SELECT COUNT(*) AS n FROM classes x WHERE x.school_id = ? AND ${notDeleted('x')}
           AND COALESCE(x.status, '') <> 'RETIRED'`,
        [school],
      ),
    ]);

  const students = toNumber(counts.current);
  const live = sectionRows.filter((s) => s.classStatus !== 'RETIRED');
  const ranked = rankedBy(
    live.filter((s) => toNumber(s.students) > 0),
    (s) => toNumber(s.students),
  );
  const noTeacher = live.filter((s) => !s.classTeacherId);
  const approvedTeachers = teachers.filter(approved).length;
  const approvedStaff = staff.filter(approved).length;
  const awaiting = teachers.filter(pending).length + staff.filter(pending).length;
  const label = (row: SectionRow) => sectionLabel(row, context.classNames);
  const perTeacher =
    approvedTeachers > 0 ? String(Math.round((students / approvedTeachers) * 10) / 10) : MISSING;
  const sectionValue = (row: SectionRow) => `${formatCount(row.students)} students`;

  return finalizeSection({
    key: 'people',
    title: 'People',
    note: 'Current totals. Not affected by the session and term filter.',
    route: '/admin/students/students',
    routeLabel: 'Open students',
    tiles: [
      tile('Students', formatCount(students), { hint: 'Enrolled now', detail: 'sections' }),
      tile('Inactive students', formatCount(counts.inactive)),
      tile('Graduated', formatCount(counts.graduated), { to: '/admin/students/alumni' }),
      tile('Exam candidates', formatCount(counts.external), { hint: 'External, not enrolled' }),
      tile('Teachers', formatCount(approvedTeachers), { detail: 'teachers' }),
      tile('Non-teaching staff', formatCount(approvedStaff), { detail: 'staff' }),
      tile('Awaiting approval', formatCount(awaiting), {
        to: '/admin/staff/teachers/pending',
        ...(awaiting > 0 && { tone: 'amber' }),
      }),
      tile('Classes', formatCount(classes.n), { to: '/admin/classes' }),
      tile('Sections', formatCount(live.length), { detail: 'sections' }),
      tile('Subjects', formatCount(subjects.n), { to: '/admin/subjects' }),
      tile('Students per teacher', perTeacher),
      tile('Sections without a class teacher', formatCount(noTeacher.length), {
        detail: 'noTeacher',
        ...(noTeacher.length > 0 && { tone: 'amber' }),
      }),
    ],
    bests: [
      ranked.length > 0 &&
        best('Largest section', label(ranked[0]), sectionValue(ranked[0]), {
          to: sectionRoute(ranked[0]),
        }),
      ranked.length > 1 &&
        worst(
          'Smallest section',
          label(ranked[ranked.length - 1]),
          sectionValue(ranked[ranked.length - 1]),
          { to: sectionRoute(ranked[ranked.length - 1]), neutral: true },
        ),
    ],
    charts: [
      chart(
        'bar',
        'Students by class',
        live.map((s) => ({ label: label(s), count: s.students })),
        'Students',
      ),
      chart('doughnut', 'Students by sex', labelCounts(bySex), 'Students'),
      chart('bar', 'Students by house', labelCounts(byHouse), 'Students'),
      chart(
        'bar',
        'Admissions by year',
        byYear.map((y) => ({ label: String(y.label), count: y.count })),
        'Students',
      ),
      chart('doughnut', 'Non-teaching staff by role', labelCounts(byRole), 'Staff'),
    ],
    details: {
      sections: detailTable(
        'Class sections',
        [
          { key: 'section', label: 'Section' },
          { key: 'students', label: 'Students', align: 'right' },
          { key: 'teacher', label: 'Class teacher' },
        ],
        live.map((s) => ({
          section: label(s),
          students: formatCount(s.students),
          teacher: s.classTeacherId ? capitalizeWords(s.teacherName) || MISSING : 'None',
          to: sectionRoute(s),
        })),
      ),
      noTeacher: detailTable(
        'Sections without a class teacher',
        [
          { key: 'section', label: 'Section' },
          { key: 'students', label: 'Students', align: 'right' },
        ],
        noTeacher.map((s) => ({
          section: label(s),
          students: formatCount(s.students),
          to: sectionRoute(s),
        })),
      ),
      teachers: detailTable(
        'Teachers',
        [
          { key: 'name', label: 'Name' },
          { key: 'department', label: 'Department' },
          { key: 'status', label: 'Status' },
        ],
        teachers.map((t) => ({
          name: personName(t),
          department: sentenceLabel(t.department),
          status: sentenceLabel(t.status || 'APPROVED'),
          to: TEACHER_ROUTE(t.id),
        })),
      ),
      staff: detailTable(
        'Non-teaching staff',
        [
          { key: 'name', label: 'Name' },
          { key: 'role', label: 'Role' },
          { key: 'status', label: 'Status' },
        ],
        staff.map((n) => ({
          name: personName(n),
          role: sentenceLabel(n.role),
          status: sentenceLabel(n.status || 'APPROVED'),
          to: NON_TEACHING_ROUTE(n.id),
        })),
      ),
    },
    headline: { students, staff: approvedTeachers + approvedStaff },
  });
}
