// The vote sessions page's local lists, the awards a session may decide, and the nominees'
// names read from their own tables.
import { useEffect, useMemo, useState } from 'react';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { peopleByRef, type FoundPerson } from '../model/peopleSearch';
import { personIdOf, personModelOf } from '../model/personRef';
import type { AwardRecord, VoteSessionRecord } from '../model/records';

export function useVotingData(schoolId: string | null) {
  const filters = useMemo(() => (schoolId ? { schoolId } : undefined), [schoolId]);
  const sessions = useLoadFromDB<VoteSessionRecord>({
    store: 'vote_sessions_with_details',
    filters,
    pageSize: 300,
    enabled: !!schoolId,
  });
  const awards = useLoadFromDB<AwardRecord>({ store: 'awards', pageSize: 500 });
  const variables = useMemo(() => ({ school: schoolId }), [schoolId]);
  useFetchWhenEmpty('vote_sessions', variables, sessions, { enabled: !!schoolId });

  const live = useMemo(
    () =>
      sessions.items
        .filter((s) => !s._deleted)
        .sort((a, b) => String(b.updatedAt ?? '').localeCompare(String(a.updatedAt ?? ''))),
    [sessions.items],
  );
  const schoolAwards = useMemo(
    () => awards.items.filter((a) => !a._deleted && (!a.schoolId || a.schoolId === schoolId)),
    [awards.items, schoolId],
  );

  const [people, setPeople] = useState<Map<string, FoundPerson>>(new Map());
  useEffect(() => {
    const refs = live.flatMap((s) =>
      (s.nominees ?? []).flatMap((n) => {
        const id = personIdOf(n.nominee);
        return id ? [{ id, model: personModelOf(n.nominee) }] : [];
      }),
    );
    let current = true;
    void peopleByRef(refs)
      .then((found) => current && setPeople(found))
      .catch(() => undefined);
    return () => {
      current = false;
    };
  }, [live]);

  return {
    sessions: live,
    awards: schoolAwards,
    people,
    loading: !sessions.firstReadDone,
    reload: sessions.reload,
  };
}
