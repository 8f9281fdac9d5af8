// Parents' read signals of the school's announcements, by announcement id; empty while the
// signed-in person may not see them (and offline).
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { PARENT_SIGNALS_LIST } from '../api/parentSignalDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useParentSignalsAccess } from '@/ui/parentSignals';
import type { Signals } from '../model/announcementRules';

export function useAnnouncementSignals() {
  const client = useApolloClient();
  const access = useParentSignalsAccess();
  const [byId, setById] = useState<Map<string, Signals>>(new Map());

  const reload = useCallback(async () => {
    if (!access.enabled) {
      setById(new Map());
      return;
    }
    try {
      const data = await queryOrThrow(client, PARENT_SIGNALS_LIST, {});
      const entries = (data.parentSignalsList ?? []).filter((e) => e.kind === 'ANNOUNCEMENT');
      setById(new Map(entries.map((e) => [e.itemId, e])));
    } catch (err) {
      console.warn('[Announcements] parent signals could not be read:', err);
    }
  }, [client, access.enabled]);

  useEffect(() => {
    void reload();
  }, [reload]);

  return { enabled: access.enabled, byId, reload };
}
