// Fixed vocabularies the sections share.

/** Score bands of a distribution, lowest first. */
export const SCORE_BUCKETS = [
  '0-9',
  '10-19',
  '20-29',
  '30-39',
  '40-49',
  '50-59',
  '60-69',
  '70-79',
  '80-89',
  '90-100',
] as const;

/** The pass mark wherever a grade has no exam of its own to set one. */
export const DEFAULT_PASS_MARK = 50;

/**
 * Aggregates of a set of grades (rows of `alias` with a `percentage`): how many, how many
 * students, and the average, pass rate, highest and lowest rounded to one decimal.
 */
export function gradeAggregates(alias = 'g'): string {
  const p = `${alias}.percentage`;
  return `COUNT(*) AS grades, COUNT(DISTINCT ${alias}.student_id) AS students,
    ROUND(AVG(${p}), 1) AS average,
    ROUND(100.0 * SUM(CASE WHEN ${p} >= ${DEFAULT_PASS_MARK} THEN 1 ELSE 0 END) / COUNT(*), 1) AS passRate,
    ROUND(MAX(${p}), 1) AS highest, ROUND(MIN(${p}), 1) AS lowest`;
}

export const GRADE_AGGREGATES = gradeAggregates('g');

export const PUBLISHED_REPORT_STATUSES = ['REVIEWED', 'ACKNOWLEDGED'] as const;

export const LESSON_DUE_STATUSES = ['PRESENT', 'MISSED', 'ABSENT', 'DISPUTED', 'EXCUSED'] as const;

export const LOCAL_COPY_NOTE = "Counted from this computer's copy, which sync keeps up to date.";

export const STUDENT_ROUTE = (id: unknown) => `/admin/students/${String(id)}`;
export const TEACHER_ROUTE = (id: unknown) => `/admin/staff/teachers/${String(id)}`;
export const NON_TEACHING_ROUTE = (id: unknown) => `/admin/staff/non-teaching-staff/${String(id)}`;

/** The class page of a row that names a section; none without one. */
export function sectionRoute(row: { sectionId?: unknown }): string | undefined {
  const id = row.sectionId;
  return id === null || id === undefined || id === '' ? undefined : `/admin/classes/${String(id)}`;
}

/** A staff member's page: non-teaching staff by their type, everyone else as a teacher. */
export function staffRoute(id: unknown, staffType: unknown): string {
  return String(staffType ?? '')
    .toUpperCase()
    .includes('NON')
    ? NON_TEACHING_ROUTE(id)
    : TEACHER_ROUTE(id);
}
