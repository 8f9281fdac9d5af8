// After the first local read of a list has finished and found nothing, asks the sync engine
// once for the store, and re-reads the list when that download succeeds.
import { useEffect, useRef, useState } from 'react';
import { useSyncFetch } from './useSyncFetch';

interface ListState {
  loading: boolean;
  firstReadDone: boolean;
  items: readonly unknown[];
  reload: () => Promise<void>;
}

export function useFetchWhenEmpty(
  store: string,
  variables: Record<string, unknown>,
  list: ListState,
  { enabled = true, onFetched }: { enabled?: boolean; onFetched?: () => void } = {},
) {
  const [wanted, setWanted] = useState(false);
  useEffect(() => {
    if (list.loading || !list.firstReadDone) return;
    if (enabled && !wanted && list.items.length === 0) setWanted(true);
  }, [list.loading, list.firstReadDone, list.items.length, enabled, wanted]);
  const fetch = useSyncFetch(store, variables, { skip: !wanted });
  const { reload } = list;
  const latest = useRef(onFetched);
  latest.current = onFetched;
  useEffect(() => {
    if (fetch.status !== 'success') return;
    void reload();
    latest.current?.();
  }, [fetch.status, reload]);
  return fetch;
}
