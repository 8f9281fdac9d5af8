import { useAppSelector } from '../store/hooks';
import { schoolIdOfStaff } from '../kit/useSchoolId';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import type { TermOption } from './TermSelect';

export interface SessionTerm extends TermOption {
  start?: string | null;
  end?: string | null;
}

const NONE: SessionTerm[] = [];

/**
 * The signed-in teacher's school record, the terms of its session and the current term, from
 * the local stores; empty for anyone who is not a teacher.
 */
export function useTeacherSchoolTerms() {
  const schoolId = useAppSelector((state) => schoolIdOfStaff(state.teacher.teacher));
  const school = useLoadFromDB({ store: 'schools', id: schoolId, enabled: !!schoolId });
  const record = school.items[0] ?? null;
  const sessionId = sessionIdOf(record);
  const session = useLoadFromDB({
    store: 'sessions_with_terms',
    id: sessionId,
    enabled: !!sessionId,
  });
  const found = session.items[0] ?? null;
  const terms = Array.isArray(found?.terms) ? (found.terms as SessionTerm[]) : NONE;
  const index = Number(found?.currentTerm);
  const currentTerm = Number.isInteger(index) ? (terms[index] ?? null) : null;
  return {
    school: record,
    terms,
    currentTerm,
    loading: school.loading || session.loading,
  };
}
