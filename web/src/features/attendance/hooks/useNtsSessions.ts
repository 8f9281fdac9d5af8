// Non-teaching staff keep no local stores: their session picker reads the school's sessions
// from the server, newest year first.
import { useQuery } from '@apollo/client';
import { useMemo } from 'react';
import { NTS_SCHOOL_SESSIONS } from '../api/staffAttendanceDocuments';
import { type SessionsData } from '@/ui/sessions';
import { sessionEntryOf } from '@tvh/common/sessions/sessionEntries';

export function useNtsSessions(schoolId: string | null, enabled: boolean): SessionsData {
  const { data, loading } = useQuery(NTS_SCHOOL_SESSIONS, {
    variables: { school: schoolId ?? '' },
    skip: !enabled || !schoolId,
  });
  return useMemo(() => {
    const sessions = (data?.sessions?.items ?? [])
      .map(sessionEntryOf)
      .sort((a, b) => (b.year ?? -Infinity) - (a.year ?? -Infinity));
    const termsOf = (id: string | null | undefined) =>
      sessions.find((s) => s.id === id)?.terms ?? [];
    return {
      sessions,
      loading,
      currentSessionId: sessions[0]?.id ?? '',
      termsOf,
      termIdsOf: (id) => termsOf(id).map((t) => t.id),
      sessionOfTerm: (termId) =>
        (termId && sessions.find((s) => s.terms.some((t) => t.id === termId))) || null,
    };
  }, [data, loading]);
}
