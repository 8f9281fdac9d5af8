// The Scores page's four choices: session, term, subject and class, with the defaults the page
// opens on (the school's current session and term, the teacher's first subject and class).
import { useEffect, useMemo, useState } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useSchoolId } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { useSessions } from '@/ui/sessions';
import { useAppSelector } from '@/ui/store/hooks';
import type { CassSheetInfo } from '@/ui/gradingDocuments';
import { staffDisplayName } from '@tvh/common/naming/personName';
import type { CassComponent } from '../cassGrid';

type Loose = Record<string, unknown>;

export interface SubjectEntry {
  id: string;
  name: string;
  levels: number[];
}

const levelsOf = (v: unknown): number[] =>
  Array.isArray(v) ? v.map(Number).filter((n) => Number.isInteger(n) && n >= 0) : [];

function subjectEntries(items: readonly Loose[]): SubjectEntry[] {
  const entries: SubjectEntry[] = [];
  for (const item of items) {
    const subject = (item.subject ?? null) as Loose | null;
    const id = String(subject?.id ?? item.subjectId ?? '');
    if (!id || entries.some((e) => e.id === id)) continue;
    entries.push({ id, name: String(subject?.name ?? ''), levels: levelsOf(item.classes) });
  }
  return entries.sort((a, b) => a.name.localeCompare(b.name));
}

function componentsOf(term: Loose | undefined): CassComponent[] {
  const list = Array.isArray(term?.cass) ? (term.cass as Loose[]) : [];
  return list
    .filter((c) => c && (c.id ?? c._id))
    .map((c) => ({
      id: String(c.id ?? c._id),
      name: String(c.name ?? ''),
      percentage: Number.isFinite(Number(c.percentage)) ? Number(c.percentage) : 0,
    }));
}

export function useCassChoices() {
  const schoolId = useSchoolId('teacher');
  const teacher = useAppSelector((state) => state.teacher.teacher as Loose);
  const teacherId = typeof teacher?.id === 'string' ? teacher.id : null;
  const school = useLoadFromDB({ store: 'schools', id: schoolId, enabled: !!schoolId });
  const schoolRecord = (school.items[0] ?? null) as Loose | null;
  const { sessions, loading: sessionsLoading } = useSessions();
  const { classNames } = useClassNames();
  const assignments = useLoadFromDB({
    store: 'subject_assignments_with_details',
    filters: { teacherId },
    pageSize: 200,
    enabled: !!teacherId,
  });
  const subjects = useMemo(() => subjectEntries(assignments.items), [assignments.items]);

  const schoolSession = sessionIdOf(schoolRecord);
  const currentSessionId =
    schoolSession && sessions.some((s) => s.id === schoolSession)
      ? schoolSession
      : (sessions[0]?.id ?? '');

  const [sessionId, setSessionId] = useState('');
  const [termId, setTermId] = useState('');
  const [subjectId, setSubjectId] = useState('');
  const [level, setLevel] = useState<number | null>(null);

  const termsOf = (id: string) => sessions.find((s) => s.id === id)?.terms ?? [];
  const currentTermOf = (id: string) => sessions.find((s) => s.id === id)?.currentTermId ?? '';

  // The first render with sessions opens on the school's current session and term.
  useEffect(() => {
    if (sessionId || !currentSessionId || !school.firstReadDone) return;
    setSessionId(currentSessionId);
    setTermId(currentTermOf(currentSessionId));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [currentSessionId, sessionId, school.firstReadDone]);

  useEffect(() => {
    if (subjectId || subjects.length === 0) return;
    setSubjectId(subjects[0].id);
    setLevel(subjects[0].levels[0] ?? null);
  }, [subjectId, subjects]);

  const chooseSession = (id: string) => {
    setSessionId(id);
    setTermId(currentTermOf(id));
  };
  const chooseSubject = (id: string) => {
    setSubjectId(id);
    setLevel(subjects.find((s) => s.id === id)?.levels[0] ?? null);
  };

  const session = sessions.find((s) => s.id === sessionId) ?? null;
  const term = termsOf(sessionId).find((t) => t.id === termId);
  const subject = subjects.find((s) => s.id === subjectId) ?? null;
  const isCurrentSession = !!session && session.id === currentSessionId;

  const sheetInfo: CassSheetInfo = {
    school: titleCase(schoolRecord?.name ?? ''),
    subject: subject ? titleCase(subject.name) : '',
    className: level === null ? '' : classNameOf(level, classNames),
    term: term ? titleCase(term.name ?? '') : '',
    session: session?.year !== null && session?.year !== undefined ? session.label : '',
    teacher: teacher && Object.keys(teacher).length ? staffDisplayName(teacher) : '',
  };

  return {
    sheetInfo,
    schoolId,
    schoolRecord,
    teacher,
    loading: sessionsLoading || assignments.loading,
    sessionOptions: sessions.map(
      (s) => [s.id, `${s.label}${s.id === currentSessionId ? ' (current)' : ''}`] as const,
    ),
    termOptions: termsOf(sessionId).map(
      (t) =>
        [
          t.id,
          `${titleCase(t.name ?? '')}${isCurrentSession && t.id === session?.currentTermId ? ' (current)' : ''}`,
        ] as const,
    ),
    subjectOptions: subjects.map((s) => [s.id, titleCase(s.name)] as const),
    classOptions: (subject?.levels ?? []).map(
      (l) => [String(l), classNameOf(l, classNames)] as const,
    ),
    session,
    term,
    subject,
    level,
    className: level === null ? '' : classNameOf(level, classNames),
    components: componentsOf(term as Loose | undefined),
    sessionId,
    termId,
    subjectId,
    chooseSession,
    chooseTerm: setTermId,
    chooseSubject,
    chooseLevel: (value: string) => setLevel(value === '' ? null : Number(value)),
  };
}
