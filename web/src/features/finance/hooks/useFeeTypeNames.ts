// The fee types payments and new fee structures offer, in their order: the server's list, and
// until it answers (or offline) the school record's visible ones. The record is kept current by
// the sync engine, so a rename or a hidden type that reaches it asks the server again.
import { useQuery } from '@apollo/client';
import { useEffect, useMemo, useRef } from 'react';
import { GET_FEE_TYPES } from '@/sync/operations/feeTypeDocuments';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { feeTypesIn, visibleFeeTypes } from '@tvh/common/school/feeTypes';

/** The visible names of a fee type list, as one value that stays equal while the names do. */
const namesKey = (list: unknown) =>
  JSON.stringify(
    feeTypesIn(list)
      .filter((t) => t.isVisible)
      .map((t) => t.name),
  );

export function useFeeTypeNames(schoolId: string | null, online: boolean): readonly string[] {
  const { items } = useLoadFromDB({ store: 'schools', id: schoolId, enabled: !!schoolId });
  const school = items[0];
  const localKey = school ? namesKey(visibleFeeTypes(school)) : null;
  const server = useQuery(GET_FEE_TYPES, {
    skip: !schoolId || !online,
    fetchPolicy: 'network-only',
  });
  const answered = server.data?.feeTypes;
  const serverKey = Array.isArray(answered) ? namesKey(answered) : null;

  // The first local read only fills in while the server answers; a later change is news.
  const seenLocal = useRef<string | null>(null);
  const refetch = server.refetch;
  useEffect(() => {
    if (localKey === null) return;
    const before = seenLocal.current;
    seenLocal.current = localKey;
    if (before !== null && before !== localKey && schoolId && online)
      void refetch().catch(() => undefined);
  }, [localKey, schoolId, online, refetch]);

  const key = serverKey ?? localKey ?? '[]';
  return useMemo(() => JSON.parse(key) as string[], [key]);
}
