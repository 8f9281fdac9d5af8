// The signed-in teacher's subjects, class grades, class sections and the current session's
// terms, for the lesson pages' pickers.
import { useEffect, useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useSchoolId } from '@/ui/kit';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import { useAppSelector } from '@/ui/store/hooks';
import {
  classGradesOf,
  sectionsOf,
  teachingSubjects,
  type ClassGrade,
  type TeachingSection,
  type TeachingSubject,
} from '../teachingOptions';

type Row = Record<string, unknown>;

export interface TermOption {
  id: string;
  name: string;
  /** The term's first and last days, when the school has set them. */
  start?: string | null;
  end?: string | null;
}

export interface TeachingOptions {
  subjects: TeachingSubject[];
  gradesOf: (subjectId: string) => ClassGrade[];
  sectionsOf: (subjectId: string) => TeachingSection[];
  terms: TermOption[];
  currentTerm: TermOption | null;
  schoolId: string | null;
  loading: boolean;
}

export function useTeacherTeachingOptions(): TeachingOptions {
  const teacher = useAppSelector((state) => state.teacher.teacher as Row | null);
  const schoolId = useSchoolId('teacher');
  const school = useLoadFromDB<Row>({ store: 'schools', id: schoolId, enabled: !!schoolId });
  const classes = useLoadFromDB<Row>({ store: 'classes', pageSize: 500 });
  const sections = useLoadFromDB<Row>({ store: 'class_sections', pageSize: 1000 });
  const schoolRecord = school.items[0] ?? null;
  const sessionId = sessionIdOf(schoolRecord);
  const session = useLoadFromDB<Row>({
    store: 'sessions_with_terms',
    id: sessionId,
    enabled: !!sessionId,
  });
  const failure = school.error ?? classes.error ?? sections.error ?? session.error;
  useEffect(() => {
    if (failure) console.error('[useTeacherTeachingOptions] load failed:', failure);
  }, [failure]);

  // A failed read is logged and leaves the lists as last read: emptied, they would drop the
  // subject, class and term the teacher has chosen, and the note open on them.
  return useMemo(() => {
    const subjects = teachingSubjects(teacher);
    const system = (schoolRecord?.educationSystem as Row | null) ?? null;
    const educationClasses = Array.isArray(system?.classes) ? system.classes : [];
    const classRows = classes.items;
    const subjectOf = (id: string) => subjects.find((s) => s.id === id) ?? null;
    const found = session.items[0] ?? null;
    const terms = (Array.isArray(found?.terms) ? (found.terms as Row[]) : [])
      .filter((t) => typeof t?.id === 'string')
      .map((t) => ({
        id: String(t.id),
        name: String(t.name ?? ''),
        start: typeof t.start === 'string' && t.start ? t.start : null,
        end: typeof t.end === 'string' && t.end ? t.end : null,
      }));
    const index = Number(found?.currentTerm);
    return {
      subjects,
      gradesOf: (id: string) => classGradesOf(subjectOf(id), classRows, educationClasses),
      sectionsOf: (id: string) => sectionsOf(subjectOf(id), classRows, sections.items),
      terms,
      currentTerm: Number.isInteger(index) ? (terms[index] ?? null) : null,
      schoolId,
      loading: school.loading || classes.loading || sections.loading || session.loading,
    };
  }, [teacher, schoolRecord, classes, sections, session, schoolId, school.loading]);
}
