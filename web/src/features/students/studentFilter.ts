// The directory's filter dialog choice and how it narrows the rows: a section, or all the
// sections of a class; then department, sex and the rounded average (inclusive). A student
// without an average stays only while the range is the whole 0–100.
import { counted } from '@tvh/common/naming/counted';

export interface StudentFilterChoice {
  classId: string;
  sectionId: string;
  department: string;
  sex: string;
  min: number;
  max: number;
}

export const NO_FILTER: StudentFilterChoice = {
  classId: '',
  sectionId: '',
  department: '',
  sex: '',
  min: 0,
  max: 100,
};

type Row = Record<string, unknown>;

const sectionIdOf = (student: Row): string | null => {
  const cls = student.class as Row | null | undefined;
  if (cls && typeof cls === 'object' && typeof cls.id === 'string') return cls.id;
  return typeof student.classId === 'string' ? student.classId : null;
};

export function isFiltering(choice: StudentFilterChoice): boolean {
  return (
    !!choice.classId ||
    !!choice.sectionId ||
    !!choice.department ||
    !!choice.sex ||
    choice.min > 0 ||
    choice.max < 100
  );
}

/** `sectionsOfClass` gives the section ids of a class id (for a class chosen alone). */
export function filterStudents<T extends Row>(
  students: readonly T[],
  choice: StudentFilterChoice,
  sectionsOfClass: (classId: string) => readonly string[],
): T[] {
  const sections = choice.sectionId
    ? new Set([choice.sectionId])
    : choice.classId
      ? new Set(sectionsOfClass(choice.classId))
      : null;
  const wholeRange = choice.min <= 0 && choice.max >= 100;
  return students.filter((s) => {
    if (sections && !sections.has(sectionIdOf(s) ?? '')) return false;
    if (choice.department && String(s.department ?? '').toLowerCase() !== choice.department)
      return false;
    if (choice.sex && s.sex !== choice.sex) return false;
    const raw = s.averagePercentage;
    const average = raw === null || raw === undefined || raw === '' ? null : Number(raw);
    if (average === null || !Number.isFinite(average)) return wholeRange;
    const rounded = Math.round(average);
    return rounded >= choice.min && rounded <= choice.max;
  });
}

/** "1 Student", "2 Students"; alumni: "1 Alumnus", "2 Alumni". */
export function countLabel(count: number, alumni: boolean): string {
  if (alumni) return counted(count, 'Alumnus', 'Alumni');
  return counted(count, 'Student');
}
