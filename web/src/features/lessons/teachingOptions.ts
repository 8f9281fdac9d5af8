// What a teacher teaches, as the lesson pages offer it: subjects by name, each with its class
// grades and the class sections of those grades.

type Row = Record<string, unknown>;

export interface TeachingSubject {
  id: string;
  name: string;
  grades: number[];
}

export interface ClassGrade {
  grade: number;
  name: string;
}

export interface TeachingSection {
  id: string;
  name: string;
  grade: number;
}

const idOf = (v: unknown): string | null => {
  if (typeof v === 'string' && v) return v;
  const id = (v as { id?: unknown } | null)?.id;
  return typeof id === 'string' && id ? id : null;
};

/** The teacher record's subject entries grouped by subject, each with its distinct grades. */
export function teachingSubjects(teacher: Row | null): TeachingSubject[] {
  const bySubject = new Map<string, TeachingSubject>();
  for (const entry of Array.isArray(teacher?.subjects) ? (teacher.subjects as Row[]) : []) {
    const subject = entry?.subject as Row | string | undefined;
    const id = idOf(subject);
    if (!id) continue;
    const name = typeof subject === 'object' && subject ? String(subject.name ?? '') : '';
    const known = bySubject.get(id) ?? { id, name, grades: [] };
    if (!known.name && name) known.name = name;
    for (const c of Array.isArray(entry.classes) ? entry.classes : []) {
      const n = Number(c);
      if (Number.isFinite(n) && !known.grades.includes(n)) known.grades.push(n);
    }
    bySubject.set(id, known);
  }
  return [...bySubject.values()]
    .map((s) => ({ ...s, grades: [...s.grades].sort((a, b) => a - b) }))
    .sort((a, b) => a.name.localeCompare(b.name));
}

const isLive = (r: Row) => r._deleted !== 1 && r._deleted !== true && r.status !== 'RETIRED';

/** A grade's name: its live class, else the education system's entry, else "Class <n>". */
export function gradeName(grade: number, classes: Row[], educationClasses: unknown[]): string {
  const cls = classes.find((c) => isLive(c) && Number(c.classNum) === grade);
  if (cls && typeof cls.name === 'string' && cls.name) return cls.name;
  const entry = educationClasses[grade];
  return typeof entry === 'string' && entry ? entry : `Class ${grade}`;
}

export function classGradesOf(
  subject: TeachingSubject | null,
  classes: Row[],
  educationClasses: unknown[],
): ClassGrade[] {
  return (subject?.grades ?? []).map((grade) => ({
    grade,
    name: gradeName(grade, classes, educationClasses),
  }));
}

/** The live sections of the subject's grades: classes by level, sections by their letter. */
export function sectionsOf(
  subject: TeachingSubject | null,
  classes: Row[],
  sections: Row[],
): TeachingSection[] {
  const grades = subject?.grades ?? [];
  const wanted = classes
    .filter((c) => isLive(c) && grades.includes(Number(c.classNum)))
    .sort((a, b) => Number(a.classNum) - Number(b.classNum));
  return wanted.flatMap((cls) =>
    sections
      .filter((s) => isLive(s) && idOf(s.class ?? s.classId) === cls.id)
      .sort((a, b) => String(a.section ?? '').localeCompare(String(b.section ?? '')))
      .map((s) => ({
        id: String(s.id),
        name: `${String(cls.name ?? '')} ${String(s.section ?? '')}`.trim(),
        grade: Number(cls.classNum),
      })),
  );
}
