import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { MY_MEMORY_ACCESS } from '../../sync/operations/schoolMemoryDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { queryOrThrow } from '../data/serverCall';
import type { MemoryAccess } from './memoryTypes';

/**
 * What School Memory lets the signed-in person do, read once per mount while online. Offline,
 * or until the server answers, it gives nothing, and the pieces built on it stay hidden.
 */
export function useMemoryAccess(): { access: MemoryAccess | null; error: string | null } {
  const client = useApolloClient();
  const online = useIsOnline();
  const [state, setState] = useState<{ access: MemoryAccess | null; error: string | null }>({
    access: null,
    error: null,
  });
  useEffect(() => {
    if (!online) return;
    let alive = true;
    queryOrThrow(client, MY_MEMORY_ACCESS).then(
      (res) => alive && setState({ access: res.myMemoryAccess, error: null }),
      (err: Error) => alive && setState({ access: null, error: err.message }),
    );
    return () => {
      alive = false;
    };
  }, [client, online]);
  return online ? state : { access: null, error: null };
}
