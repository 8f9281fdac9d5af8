// A detail page's server copy: while online the record is asked for again and each new copy the
// server sends is written into the local store as clean data, so the next offline visit shows it.
import { useQuery, type OperationVariables } from '@apollo/client';
import { useEffect, useRef } from 'react';
import { keepServerCopy } from './keepServerCopy';
import { useIsOnline } from './onlineFlag';
import type { ServerDocument } from './serverCall';

type Data = Record<string, unknown>;

export interface ServerRefreshOptions<T = Data> {
  id?: string | null;
  store: string;
  /** The field of the answer that holds the record. */
  dataKey: keyof T & string;
  /** Turns the server's record into the local row; nothing is written when it gives none. */
  pickForDB: (record: Data) => Data | null | undefined;
  skip?: boolean;
  variables?: OperationVariables;
}

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

export function useServerRefresh<T extends Data = Data>(
  document: ServerDocument<T>,
  { id, store, dataKey, pickForDB, skip = false, variables }: ServerRefreshOptions<T>,
) {
  const isOnline = useIsOnline();
  const result = useQuery(document, {
    variables: variables ?? { id },
    skip: skip || !id || !isOnline,
    fetchPolicy: 'cache-and-network',
    errorPolicy: 'all',
    notifyOnNetworkStatusChange: true,
  });

  const written = useRef<unknown>(null);
  const pick = useRef(pickForDB);
  pick.current = pickForDB;
  const record: unknown = result.data?.[dataKey];

  useEffect(() => {
    if (!record || typeof record !== 'object' || record === written.current) return;
    written.current = record;
    const row = pick.current(record as Data);
    if (!row) return;
    keepServerCopy(store, row as Record<string, unknown>).catch((err: unknown) => {
      console.error(`[useServerRefresh] keeping the "${store}" record failed:`, messageOf(err));
    });
  }, [record, store]);

  return {
    data: result.data,
    loading: result.loading,
    error: result.error,
    refetch: result.refetch,
    isOnline,
    networkStatus: result.networkStatus,
  };
}
