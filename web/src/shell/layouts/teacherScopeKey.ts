// What part of the school a teacher's database holds: the teacher's class and, per subject,
// the classes taught. When it changes, the scoped stores are downloaded whole again.
import { idOf } from '../../ui/store';

function classIdOf(teacher: Record<string, unknown>): string {
  const cls = teacher.class;
  const fromObject = cls && typeof cls === 'object' ? (cls as { id?: unknown }).id : undefined;
  const value = fromObject ?? teacher.classSectionId ?? cls;
  return value === undefined || value === null || typeof value === 'object' ? '' : String(value);
}

function subjectEntryText(entry: unknown): string {
  const e = (entry ?? {}) as { subject?: unknown; classes?: unknown };
  const subjectId = idOf(e.subject) ?? '';
  const classes = Array.isArray(e.classes) ? e.classes.map((c) => String(c)).sort() : [];
  return `${subjectId}:${classes.join(',')}`;
}

export function teacherScopeKey(teacher: Record<string, unknown>): string {
  const subjects = Array.isArray(teacher.subjects) ? teacher.subjects : [];
  return `${classIdOf(teacher)}#${subjects.map(subjectEntryText).sort().join('|')}`;
}
