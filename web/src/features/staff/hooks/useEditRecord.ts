import { useQuery, type TypedDocumentNode } from '@apollo/client';
import { useCallback } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';

type Rec = Record<string, unknown>;

/**
 * An edit page's record: the server's copy while online, else the local row. `dataKey` names the
 * field of the document's answer that holds the record.
 */
export function useEditRecord<K extends string, T extends { [key in K]?: Rec | null }>(
  view: string,
  document: TypedDocumentNode<T, { id: string }>,
  dataKey: K,
  id: string,
) {
  const online = useIsOnline();
  const local = useLoadFromDB<Rec>({ store: view, id, enabled: !!id });
  const server = useQuery(document, {
    variables: { id },
    skip: !online || !id,
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'all',
  });
  const serverRecord: Rec | null = server.data?.[dataKey] ?? null;
  const record = serverRecord ?? local.items[0] ?? null;
  const { reload } = local;
  const { refetch } = server;
  const refresh = useCallback(async () => {
    await reload();
    if (online) await refetch().catch(() => undefined);
  }, [reload, refetch, online]);
  return { record, loading: local.loading || server.loading, refresh, online };
}
