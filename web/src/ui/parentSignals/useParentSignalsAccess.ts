import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { MY_PARENT_SIGNALS_ACCESS } from '../../sync/operations/parentSignalDocuments';
import { queryOrThrow } from '../data/serverCall';
import { useIsOnline } from '../data/onlineFlag';

/**
 * Whether the signed-in person may see parents' read signals: asked of the server each time
 * while online, never from a cache; off until it answers, and off offline.
 */
export function useParentSignalsAccess(): { enabled: boolean; seesAll: boolean } {
  const client = useApolloClient();
  const online = useIsOnline();
  const [access, setAccess] = useState({ enabled: false, seesAll: false });
  useEffect(() => {
    setAccess({ enabled: false, seesAll: false });
    if (!online) return;
    let live = true;
    queryOrThrow(client, MY_PARENT_SIGNALS_ACCESS)
      .then((data) => {
        const a = data.myParentSignalsAccess;
        if (live) setAccess({ enabled: a?.enabled === true, seesAll: a?.seesAll === true });
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [client, online]);
  return access;
}
