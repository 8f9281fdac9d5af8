// The five sections only the school server can count, for the analytics page: asked for while
// online with the page's filter, always from the network, each passed through `withRoutes` with
// the page's route table. Sections the server sends under other keys are not shown.
import { useQuery } from '@apollo/client';
import { useCallback, useMemo } from 'react';
import { SERVER_ANALYTICS_SECTIONS } from '@tvh/common/config/serverAnalytics';
import { SCHOOL_ANALYTICS_ONLINE } from '../api/analyticsDocuments';
import type { AnalyticsSection } from '../engine/types';
import type { SectionState } from '../components/SectionCard';
import { adminPersonRoute, withRoutes } from './withRoutes';

export interface ServerSectionsOptions {
  schoolId: string | null | undefined;
  sessionId: string | null;
  termId: string | null;
  /** The page has settled its filter. */
  ready: boolean;
  online: boolean;
  /** Keys the page works out itself, so the server need not. */
  exclude: readonly string[];
}

export interface ServerSections {
  states: SectionState[];
  /** The sections that have figures, in page order. */
  sections: AnalyticsSection[];
  /** Asks again; a failure shows under the sections, never as a second message. */
  refresh: () => void;
}

export function useServerSections({
  schoolId,
  sessionId,
  termId,
  ready,
  online,
  exclude,
}: ServerSectionsOptions): ServerSections {
  const query = useQuery(SCHOOL_ANALYTICS_ONLINE, {
    variables: { sessionId: sessionId || null, termId: termId || null, exclude: [...exclude] },
    fetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    skip: !online || !schoolId || !ready,
  });
  const answered = online ? query.data?.schoolAnalyticsOnline : undefined;
  const byKey = useMemo(() => {
    const map = new Map<string, AnalyticsSection>();
    for (const info of SERVER_ANALYTICS_SECTIONS) {
      const sent = (answered ?? []).find((s) => s?.key === info.key);
      if (sent)
        map.set(
          info.key,
          withRoutes(sent, {
            route: info.route,
            routeLabel: info.routeLabel,
            personRoute: adminPersonRoute,
          }),
        );
    }
    return map;
  }, [answered]);
  const loading = online && query.loading;
  const states = SERVER_ANALYTICS_SECTIONS.map((info): SectionState => {
    const data = byKey.get(info.key);
    return {
      key: info.key,
      ...(data ? { data } : {}),
      loading,
      offline: !online && !data,
      ...(online && !loading && !data && query.error ? { error: query.error.message } : {}),
    };
  });
  const { refetch } = query;
  const refresh = useCallback(() => {
    if (!online || !schoolId || !ready) return;
    void refetch().catch(() => undefined);
  }, [online, schoolId, ready, refetch]);
  return { states, sections: [...byKey.values()], refresh };
}
