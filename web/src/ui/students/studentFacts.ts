// Labels of a student row shared by the cards and the list.
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';

export type StudentRow = Record<string, unknown> & { id?: unknown };

type Loose = Record<string, unknown> | null | undefined;

/** "<class name> <section>" from the row's class section, or "" when it has none. */
export function studentClassLabel(student: StudentRow, classNames?: readonly string[]): string {
  const section = student.class as Loose;
  if (!section || typeof section !== 'object') return '';
  const cls = section.class as Loose;
  const level = cls?.classNum ?? cls?.class_num;
  const byLevel =
    level !== undefined && level !== null && classNames && classNames.length
      ? classNameOf(level, classNames)
      : '';
  const name = byLevel || (cls?.name ? titleCase(String(cls.name), true) : '');
  return [name, section.section ? String(section.section).toUpperCase() : '']
    .filter(Boolean)
    .join(' ');
}

export const DEPARTMENT_LABELS: Readonly<Record<string, string>> = {
  science: 'Science',
  art: 'Art',
  commercial: 'Commercial',
};

export function departmentLabel(value: unknown): string {
  const key = typeof value === 'string' ? value.trim().toLowerCase() : '';
  return DEPARTMENT_LABELS[key] ?? '';
}

export function sexLabel(value: unknown): string {
  if (value === 'MALE') return 'Male';
  if (value === 'FEMALE') return 'Female';
  return '—';
}

const num = (v: unknown): number | null => {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
};

/** The term's attendance rate; none while the term has no marks (the stats then say 0). */
export function attendanceRateOf(student: StudentRow): number | null {
  const marks = [student.attendancePresent, student.attendanceAbsent, student.attendanceLate].map(
    num,
  );
  if (marks.every((m) => m !== null) && marks.reduce((a, m) => a + (m ?? 0), 0) === 0) return null;
  return num(student.attendanceRate ?? student.attendancePercentage);
}

export function averageOf(student: StudentRow): number | null {
  return num(student.averagePercentage);
}
