// What the administrator picks a scheme by: the school's subjects, its class grades (the
// education system's classes, by position) and the terms of its current session.
import { useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import type { KitOption } from '@/ui/kit';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import { useAppSelector } from '@/ui/store/hooks';

type Row = Record<string, unknown>;

export interface ImportOptions {
  subjects: KitOption[];
  grades: KitOption[];
  terms: KitOption[];
  subjectName: (id: string) => string;
  termName: (id: string) => string;
}

export function useImportOptions(): ImportOptions {
  const school = useAppSelector((state) => state.school.school as Row | null);
  const subjects = useLoadFromDB<Row>({ store: 'subjects', pageSize: 500 });
  const sessionId = sessionIdOf(school);
  const session = useLoadFromDB<Row>({
    store: 'sessions_with_terms',
    id: sessionId,
    enabled: !!sessionId,
  });
  const sessionRow = session.error ? null : (session.items[0] ?? null);

  return useMemo(() => {
    const system = school?.educationSystem as Row | null | undefined;
    const classes = Array.isArray(system?.classes) ? system.classes.map(String) : [];
    const terms = (Array.isArray(sessionRow?.terms) ? (sessionRow.terms as Row[]) : []).filter(
      (t) => typeof t?.id === 'string',
    );
    const subjectRows = subjects.error ? [] : subjects.items;
    return {
      subjects: subjectRows.map((s) => [String(s.id), String(s.name ?? '')] as const),
      grades: classes.map((name, i) => [i, name] as const),
      terms: terms.map((t) => [String(t.id), String(t.name ?? '') || 'Term'] as const),
      subjectName: (id) => String(subjectRows.find((s) => s.id === id)?.name ?? ''),
      termName: (id) => String(terms.find((t) => t.id === id)?.name ?? '') || 'Term',
    };
  }, [school, subjects, sessionRow]);
}
