// The lists the Fixed Periods page reads: stored periods and the event form's choices, each
// fetched from the server once when still empty here.
import { useMemo } from 'react';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { staffDisplayName } from '@tvh/common/naming/personName';
import type { EventChoices } from '../components/EventForm';
import type { CategoryWeek } from '../periodStorage';
import type { Week } from '../periodWeek';

type Plain = Record<string, unknown>;

const text = (v: unknown) => (typeof v === 'string' ? v : '');
const refId = (v: unknown): string => {
  if (v && typeof v === 'object') return refId((v as Plain).id);
  return typeof v === 'string' ? v : '';
};

function listOf(value: unknown): Plain[] {
  let list = value;
  if (typeof list === 'string') {
    try {
      list = JSON.parse(list);
    } catch {
      return [];
    }
  }
  return Array.isArray(list) ? list.filter((x): x is Plain => !!x && typeof x === 'object') : [];
}

function useStoreList(store: string, schoolId: string | null) {
  const list = useLoadFromDB({ store, pageSize: 500, enabled: !!schoolId });
  useFetchWhenEmpty(store, { school: schoolId }, list, { enabled: !!schoolId });
  return list;
}

export function usePeriodLookups(schoolId: string | null) {
  const constraints = useStoreList('timetable_constraints', schoolId);
  const subjects = useStoreList('subjects_with_assignments', schoolId);
  const teachers = useStoreList('teachers', schoolId);
  const facilities = useStoreList('facilities', schoolId);

  const stored = useMemo<CategoryWeek[]>(
    () =>
      constraints.items.map((r) => ({
        id: r.id,
        category: text(r.category),
        constraints: listOf(r.constraints) as unknown as Week,
        updatedAt: r.updatedAt,
      })),
    [constraints.items],
  );

  const choices = useMemo<EventChoices>(
    () => ({
      subjects: subjects.items.map((s) => ({ id: String(s.id), name: text(s.name) })),
      teachers: teachers.items
        .filter((t) => !t.deleted && !t._deleted)
        .map((t) => ({ id: String(t.id), name: staffDisplayName(t) })),
      facilities: facilities.items
        .filter((f) => !f.deleted && !f._deleted)
        .map((f) => ({ id: String(f.id), name: text(f.name) })),
      subjectTeachers: new Map(
        subjects.items.map((s) => [
          String(s.id),
          listOf(s.assignments)
            .map((a) => refId(a.teacher))
            .filter(Boolean),
        ]),
      ),
    }),
    [subjects.items, teachers.items, facilities.items],
  );

  const loading = constraints.loading || teachers.loading || facilities.loading;
  const storedRead = constraints.firstReadDone;
  return { stored, storedRead, choices, loading: loading || !storedRead };
}
