// The administrator's current term: the school's current session from the local
// sessions_with_terms view, and the term its `currentTerm` points at.
import { useAppSelector } from '../store/hooks';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { sessionIdOf } from '@tvh/common/school/schoolSession';

type Row = Record<string, unknown>;

export interface CurrentTerm {
  id: string;
  name?: string | null;
  start?: string | null;
  end?: string | null;
}

export function useAdminCurrentTerm(): { term: CurrentTerm | null; loading: boolean } {
  const sessionId = useAppSelector((state) => sessionIdOf(state.school.school as Row));
  const session = useLoadFromDB<Row>({
    store: 'sessions_with_terms',
    id: sessionId,
    enabled: !!sessionId,
  });
  const found = session.error ? null : (session.items[0] ?? null);
  const terms = Array.isArray(found?.terms) ? (found.terms as CurrentTerm[]) : [];
  const index = Number(found?.currentTerm);
  const term = Number.isInteger(index) ? (terms[index] ?? null) : null;
  return { term: term && term.id ? term : null, loading: session.loading };
}
