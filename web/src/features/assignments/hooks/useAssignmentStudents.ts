// The students an assignment is for: its class section's students who take its subject, sorted
// by name. A student the assignment already holds work or a grade for is never left out.
import { useEffect, useState } from 'react';
import { DB } from '@/db';
import { displayName } from '@tvh/common/naming/personName';
import { idOf } from '../model/submissionSummary';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

const subjectIdsOf = (s: Loose): string[] =>
  (Array.isArray(s.subjectIds) ? s.subjectIds : Array.isArray(s.subjects) ? s.subjects : []).map(
    idOf,
  );

const byName = (x: Loose, y: Loose) => displayName(x).localeCompare(displayName(y));

/** The class's students who take the assignment's subject (all of them when it has none). */
export function studentsTaking(classStudents: readonly Loose[], a: Loose | null): Loose[] {
  if (!a) return [];
  const subject = idOf(a.subjectId ?? a.subject);
  return classStudents.filter((s) => !subject || subjectIdsOf(s).includes(subject)).sort(byName);
}

/** The class's students taking the subject, then anyone else named by the work held. */
export function studentsFor(classStudents: readonly Loose[], a: Loose | null): Loose[] {
  if (!a) return [];
  const taking = studentsTaking(classStudents, a);
  const known = new Set(taking.map((s) => String(s.id)));
  const named: Loose[] = [];
  for (const x of [...(a.submissions ?? []), ...(a.gradeEntries ?? [])] as Loose[]) {
    const s = x?.student;
    if (!s || typeof s !== 'object' || !s.id || known.has(String(s.id))) continue;
    known.add(String(s.id));
    named.push(s);
  }
  return [...taking, ...named].sort(byName);
}

/**
 * The students of the assignment. Grading takes `onlyTaking`: the server grades only students
 * who take the subject, so a row for anyone else could never be saved.
 */
export function useAssignmentStudents(
  a: Loose | null,
  { onlyTaking = false }: { onlyTaking?: boolean } = {},
): Loose[] {
  const classId = a ? idOf(a.classId ?? a.class) : '';
  const [classStudents, setClassStudents] = useState<Loose[]>([]);
  useEffect(() => {
    if (!classId) return;
    let live = true;
    void (DB.getByField('students_with_class', 'class_id', classId) as Promise<Loose[]>)
      .then((rows) => live && setClassStudents(rows))
      .catch((err) => console.error('[Assignments] reading the class students failed:', err));
    return () => {
      live = false;
    };
  }, [classId]);
  return onlyTaking ? studentsTaking(classStudents, a) : studentsFor(classStudents, a);
}
