// Everything the class pages share, for the section the administrator opened or, on a
// teacher's own pages, the teacher's section (whatever id the address holds).
import { useEffect, useMemo } from 'react';
import { useLoadFromDB, type ListRecord } from '../data/useLoadFromDB';
import { useIsOnline } from '../data/onlineFlag';
import { schoolIdOfStaff } from '../kit/useSchoolId';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import { useAppSelector } from '../store/hooks';
import { studentStatsMerge } from '../students/studentStatsMerge';
import { birthdayGroups, type BirthdayGroups } from './birthdays';
import { useClassContext } from './ClassContext';

export interface ClassTerm {
  id: string;
  name?: string | null;
  start?: string | null;
  end?: string | null;
}

export interface ClassStudent extends ListRecord {
  subjectIds: string[];
}

export interface TeacherClass {
  classSection: ListRecord | null;
  students: ClassStudent[];
  /** Whether the class's students have been read once: until then their count is unknown. */
  studentsRead: boolean;
  events: ListRecord[];
  term: ClassTerm | null;
  loading: boolean;
  birthdays: BirthdayGroups<ClassStudent>;
  isOnline: boolean;
  school: ListRecord | null;
  teacher: ListRecord | null;
  subjects: ListRecord[];
  classSectionId: string | null;
  schoolId: string | null;
}

export interface TeacherClassOptions {
  /** The clock the birthday groups and the event window read. */
  now?: () => Date;
}

type Loose = Record<string, unknown> | null | undefined;

const idText = (v: unknown): string | null =>
  typeof v === 'string' && v !== '' ? v : typeof v === 'number' ? String(v) : null;

export function ownSectionId(teacher: Loose): string | null {
  if (!teacher) return null;
  const cls = teacher.class as Loose | string;
  return (
    idText(teacher.classSectionId) ??
    (cls && typeof cls === 'object' ? idText(cls.id) : idText(cls))
  );
}

function subjectIdsOf(student: ListRecord): string[] {
  const list = student.subjectIds ?? student.subjects;
  if (!Array.isArray(list)) return [];
  return list
    .map((s) => (s && typeof s === 'object' ? idText((s as Loose)?.id) : idText(s)))
    .filter((s): s is string => !!s);
}

const utcDay = (d: Date) => d.toISOString().slice(0, 10);

export function useTeacherClass({
  now = () => new Date(),
}: TeacherClassOptions = {}): TeacherClass {
  const context = useClassContext();
  const signedInTeacher = useAppSelector((state) => state.teacher.teacher) as Loose;
  const adminSchoolId = useAppSelector((state) => idText((state.school.school as Loose)?.id));
  const isOnline = useIsOnline();

  const classSectionId = context ? context.classSectionId : ownSectionId(signedInTeacher);
  const schoolId = context
    ? (context.schoolId ?? adminSchoolId)
    : schoolIdOfStaff(signedInTeacher ?? null);

  const school = useLoadFromDB({ store: 'schools', id: schoolId, enabled: !!schoolId });
  const section = useLoadFromDB({
    store: 'class_sections_with_details',
    id: classSectionId,
    enabled: !!classSectionId,
  });
  const sectionFilter = useMemo(() => ({ classId: classSectionId }), [classSectionId]);
  const students = useLoadFromDB({
    store: 'students',
    filters: sectionFilter,
    pageSize: 500,
    enabled: !!classSectionId,
  });
  const stats = useLoadFromDB({
    store: 'student_academic_stats',
    filters: sectionFilter,
    pageSize: 500,
    enabled: !!classSectionId,
  });
  const today = utcDay(now());
  const events = useLoadFromDB({
    store: 'events',
    filters: { startDate: { gte: today } },
    orderBy: 'start_date ASC',
    pageSize: 5,
  });
  const subjects = useLoadFromDB({ store: 'subjects_with_assignments', pageSize: 200 });

  const schoolRecord = school.items[0] ?? null;
  const sessionId = sessionIdOf(schoolRecord);
  const session = useLoadFromDB({
    store: 'sessions_with_terms',
    id: sessionId,
    enabled: !!sessionId,
  });
  useEffect(() => {
    if (session.error) console.error('[useTeacherClass] term load failed:', session.error);
  }, [session.error]);
  const term = useMemo(() => {
    const found = session.items[0] ?? null;
    const terms = Array.isArray(found?.terms) ? (found.terms as ClassTerm[]) : [];
    const index = Number(found?.currentTerm);
    return Number.isInteger(index) ? (terms[index] ?? null) : null;
  }, [session.items]);

  const sectionRecord = section.items[0] ?? null;
  const merged = useMemo(
    () =>
      studentStatsMerge(students.items, stats.items).map(
        (s): ClassStudent => ({ ...s, subjectIds: subjectIdsOf(s) }),
      ),
    [students.items, stats.items],
  );
  const birthdays = useMemo(() => birthdayGroups(merged, now()), [merged, today]); // eslint-disable-line react-hooks/exhaustive-deps
  const teacher = context
    ? ((sectionRecord?.classTeacher as ListRecord | null | undefined) ?? null)
    : ((signedInTeacher as ListRecord | null) ?? null);

  return {
    classSection: sectionRecord,
    students: merged,
    studentsRead: students.firstReadDone,
    events: events.items,
    term,
    // A read that has not run yet is not "loading" either: the school's session is read only
    // once the school is, so between the two every flag is down while the term is unknown.
    loading:
      (!!schoolId && !school.firstReadDone) ||
      (!!classSectionId && !section.firstReadDone) ||
      (!!sessionId && !session.firstReadDone) ||
      school.loading ||
      section.loading ||
      students.loading ||
      stats.loading ||
      events.loading ||
      subjects.loading ||
      session.loading,
    birthdays,
    isOnline,
    school: schoolRecord,
    teacher,
    subjects: subjects.items,
    classSectionId,
    schoolId,
  };
}
