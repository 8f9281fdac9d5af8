// The school's sessions with their terms, read from the local database for every page that
// filters its records by session and term.
import { useCallback, useMemo } from 'react';
import { useLoadFromDB } from '../data/useLoadFromDB';
import { useAppSelector } from '../store/hooks';
import { sessionIdOf } from '@tvh/common/school/schoolSession';
import {
  sessionEntryOf,
  type SessionEntry,
  type SessionTerm,
} from '@tvh/common/sessions/sessionEntries';

export interface SessionsData {
  sessions: SessionEntry[];
  loading: boolean;
  /** The school's current session when it is listed, else the first (newest) one, else "". */
  currentSessionId: string;
  termsOf(sessionId: string | null | undefined): SessionTerm[];
  termIdsOf(sessionId: string | null | undefined): string[];
  sessionOfTerm(termId: string | null | undefined): SessionEntry | null;
}

export const SESSION_LIST_LIMIT = 100;

const NONE: SessionTerm[] = [];

export function useSessions(): SessionsData {
  const { items, loading } = useLoadFromDB({
    store: 'sessions_with_terms_and_cass',
    pageSize: SESSION_LIST_LIMIT,
    orderBy: 'year DESC',
  });
  const schoolSession = useAppSelector((state) => sessionIdOf(state.school.school));
  const sessions = useMemo(() => items.map(sessionEntryOf), [items]);
  const byId = useMemo(() => new Map(sessions.map((s) => [s.id, s])), [sessions]);

  const termsOf = useCallback(
    (sessionId: string | null | undefined) => (sessionId && byId.get(sessionId)?.terms) || NONE,
    [byId],
  );
  const termIdsOf = useCallback(
    (sessionId: string | null | undefined) => termsOf(sessionId).map((t) => t.id),
    [termsOf],
  );
  const sessionOfTerm = useCallback(
    (termId: string | null | undefined) =>
      (termId && sessions.find((s) => s.terms.some((t) => t.id === termId))) || null,
    [sessions],
  );
  const currentSessionId =
    schoolSession && byId.has(schoolSession) ? schoolSession : (sessions[0]?.id ?? '');

  return useMemo(
    () => ({ sessions, loading, currentSessionId, termsOf, termIdsOf, sessionOfTerm }),
    [sessions, loading, currentSessionId, termsOf, termIdsOf, sessionOfTerm],
  );
}
