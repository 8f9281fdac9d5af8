import { useQuery, type DocumentNode } from '@apollo/client';
import { useCallback } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';

type Rec = Record<string, unknown>;

/** An edit page's record: the server's copy while online, else the local row. */
export function useEditRecord(view: string, document: DocumentNode, dataKey: string, id: string) {
  const online = useIsOnline();
  const local = useLoadFromDB<Rec>({ store: view, id, enabled: !!id });
  const server = useQuery<Record<string, Rec | null>>(document, {
    variables: { id },
    skip: !online || !id,
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'all',
  });
  const serverRecord = server.data?.[dataKey] ?? null;
  const record = serverRecord ?? local.items[0] ?? null;
  const { reload } = local;
  const { refetch } = server;
  const refresh = useCallback(async () => {
    await reload();
    if (online) await refetch().catch(() => undefined);
  }, [reload, refetch, online]);
  return { record, loading: local.loading || server.loading, refresh, online };
}
