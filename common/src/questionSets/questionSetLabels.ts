// How the lists name a set's parts.
import { classNameOf } from '../naming/classNameOf';
import { displayName } from '../naming/personName';
import { titleCase } from '../naming/textCase';
import type { QuestionSet } from './questionSetTypes';

/** A subject's name in title case; short codes ("ict", "crs") in capitals. */
export const subjectLabel = (name: unknown) =>
  typeof name === 'string' && name.trim() ? titleCase(name, true) : '';

export const teacherLabel = (set: Pick<QuestionSet, 'teacher'>) =>
  set.teacher?.id || set.teacher?.firstName ? displayName(set.teacher) : 'Admin';

export function classLabelOf(
  set: Pick<QuestionSet, 'classNum' | 'class'>,
  names: readonly string[],
) {
  const level = set.classNum ?? set.class;
  return level === null || level === undefined ? '' : classNameOf(level, names);
}

/** What the administrator's search looks through: subject, paper, exam and teacher. */
export function matchesSearch(set: QuestionSet, typed: string): boolean {
  const text = typed.trim().toLowerCase();
  if (!text) return true;
  return [set.subject?.name, set.paper, set.exam?.name, teacherLabel(set)]
    .filter((v): v is string => typeof v === 'string')
    .some((v) => v.toLowerCase().includes(text));
}
