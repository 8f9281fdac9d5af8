// The analytics page's session and term filter. The school's current session is chosen once,
// as soon as the sessions are read; a computer with no sessions yet starts with every session
// after a short wait, and still takes the current session when the sessions arrive later.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { browserTimers, type Timers } from '@/sync/timers';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { SESSION_LIST_LIMIT } from '@/ui/sessions/useSessions';
import { sessionEntryOf, type SessionEntry } from '@tvh/common/sessions/sessionEntries';

/** How long the page waits for sessions before it starts without any. */
export const SESSION_WAIT_MS = 1500;

export interface AnalyticsFilter {
  sessions: SessionEntry[];
  sessionId: string | null;
  termId: string | null;
  ready: boolean;
  label: string;
  chooseSession: (id: string | null) => void;
  chooseTerm: (id: string | null) => void;
}

export function filterLabelOf(
  sessions: readonly SessionEntry[],
  sessionId: string | null,
  termId: string | null,
): string {
  if (!sessionId) return 'All sessions';
  const session = sessions.find((s) => s.id === sessionId);
  const term = session?.terms.find((t) => t.id === termId);
  return `${session?.label ?? 'Session'} · ${(term?.name ?? '') || 'All terms'}`;
}

export function useAnalyticsFilter({
  schoolId,
  currentSessionId,
  timers = browserTimers,
}: {
  schoolId: string | null;
  currentSessionId: string | null;
  timers?: Timers;
}): AnalyticsFilter {
  const { items } = useLoadFromDB({
    store: 'sessions_with_terms_and_cass',
    pageSize: SESSION_LIST_LIMIT,
    orderBy: 'year DESC',
    enabled: !!schoolId,
  });
  const sessions = useMemo(() => items.map(sessionEntryOf), [items]);
  const [sessionId, setSessionId] = useState<string | null>(null);
  const [termId, setTermId] = useState<string | null>(null);
  const [ready, setReady] = useState(false);
  const preselected = useRef(false);

  useEffect(() => {
    if (preselected.current || sessions.length === 0) return;
    preselected.current = true;
    const chosen = sessions.find((s) => s.id === currentSessionId) ?? sessions[0];
    setSessionId(chosen.id);
    setTermId(chosen.currentTermId || null);
    setReady(true);
  }, [sessions, currentSessionId]);

  useEffect(() => {
    if (!schoolId || ready) return;
    const handle = timers.setTimeout(() => setReady(true), SESSION_WAIT_MS);
    return () => timers.clearTimeout(handle);
  }, [schoolId, ready, timers]);

  const chooseSession = useCallback(
    (id: string | null) => {
      const session = id ? sessions.find((s) => s.id === id) : undefined;
      setSessionId(session?.id ?? null);
      setTermId(session?.currentTermId || null);
    },
    [sessions],
  );
  const chooseTerm = useCallback((id: string | null) => setTermId(id || null), []);

  return {
    sessions,
    sessionId,
    termId,
    ready,
    label: filterLabelOf(sessions, sessionId, termId),
    chooseSession,
    chooseTerm,
  };
}
