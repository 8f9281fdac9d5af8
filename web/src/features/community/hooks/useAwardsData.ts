// The awards page's local lists: the school's awards, their holders and the subjects, each
// store fetched once from the server when it is still empty here.
import { useMemo } from 'react';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import type { AwardRecord, AssignmentRecord } from '../model/records';

const PAGE = 500;
const notDeleted = <T extends { _deleted?: unknown }>(rows: T[]) => rows.filter((r) => !r._deleted);

export function useAwardsData(schoolId: string | null) {
  const filters = useMemo(() => (schoolId ? { schoolId } : undefined), [schoolId]);
  const awards = useLoadFromDB<AwardRecord>({
    store: 'awards',
    filters,
    pageSize: PAGE,
    enabled: !!schoolId,
  });
  const assignments = useLoadFromDB<AssignmentRecord>({
    store: 'award_assignments_with_details',
    filters,
    pageSize: PAGE,
    enabled: !!schoolId,
  });
  const subjects = useLoadFromDB<{ id: string; name?: string | null }>({
    store: 'subjects',
    pageSize: PAGE,
    orderBy: 'name ASC',
  });
  const variables = useMemo(() => ({ school: schoolId }), [schoolId]);
  useFetchWhenEmpty('awards', variables, awards, { enabled: !!schoolId });
  useFetchWhenEmpty('award_assignments', variables, assignments, { enabled: !!schoolId });
  return {
    awards: useMemo(() => notDeleted(awards.items), [awards.items]),
    assignments: useMemo(() => notDeleted(assignments.items), [assignments.items]),
    subjects: subjects.items,
    loading: !awards.firstReadDone,
    reloadAwards: awards.reload,
    reloadAssignments: assignments.reload,
  };
}
