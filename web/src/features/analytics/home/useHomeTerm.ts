// The term the home panel counts fees for: the current term of the school's current session.
import { useMemo } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import { useAppSelector } from '@/ui/store/hooks';

type Loose = Record<string, unknown> | null | undefined;

const SESSION_PAGE = 20;

export interface HomeTerm {
  id: string | null;
  name: string | null;
}

export interface HomeTermState extends HomeTerm {
  /** The sessions have been read once: counting before would count without a term. */
  ready: boolean;
}

function termsOf(session: Loose): Loose[] {
  let terms = session?.terms;
  if (typeof terms === 'string') {
    try {
      terms = JSON.parse(terms);
    } catch {
      terms = [];
    }
  }
  return Array.isArray(terms) ? (terms as Loose[]) : [];
}

/**
 * The session the school names (else the school record's own session when it carries terms,
 * else the newest one read), and its term at `currentTerm`; none when there is no such term.
 */
export function chooseHomeTerm(sessions: readonly Loose[], school: Loose): HomeTerm {
  const wanted = sessionIdOf(school);
  const own = school?.session as Loose;
  const session =
    sessions.find((s) => wanted !== null && s?.id === wanted) ??
    (own && typeof own === 'object' && termsOf(own).length > 0 ? own : sessions[0]);
  const index = Number(session?.currentTerm ?? session?.current_term ?? 0);
  const term = Number.isInteger(index) && index >= 0 ? termsOf(session)[index] : undefined;
  const id = typeof term?.id === 'string' && term.id ? term.id : null;
  const name = typeof term?.name === 'string' && term.name.trim() ? term.name.trim() : null;
  return { id, name: id ? name : null };
}

export function useHomeTerm(schoolId: string | null): HomeTermState {
  const school = useAppSelector((state) => state.school.school as Loose);
  const { items, firstReadDone } = useLoadFromDB({
    store: 'sessions_with_terms_and_cass',
    pageSize: SESSION_PAGE,
    orderBy: 'year DESC',
    enabled: !!schoolId,
  });
  const chosen = chooseHomeTerm(items as Loose[], school);
  const ready = !!schoolId && firstReadDone;
  // A re-read giving the same term is not a change of term.
  return useMemo(
    () => ({ ...chosen, ready }),
    [chosen.id, chosen.name, ready], // eslint-disable-line react-hooks/exhaustive-deps
  );
}
