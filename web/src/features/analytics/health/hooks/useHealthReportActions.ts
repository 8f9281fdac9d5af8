// The actions of one report month, or those given to the signed-in person: always asked of the
// server, since who may do what changes with every close and reopen.
import { useQuery } from '@apollo/client';
import { HEALTH_REPORT_ACTIONS } from '../../api/healthReportDocuments';
import type { HealthReportAction } from '../healthReportTypes';

export function useHealthReportActions({
  year,
  month,
  mine = false,
  skip = false,
}: {
  year?: number;
  month?: number;
  mine?: boolean;
  skip?: boolean;
}) {
  const { data, loading, error, refetch } = useQuery(HEALTH_REPORT_ACTIONS, {
    variables: mine ? { mine: true } : { year, month },
    fetchPolicy: 'network-only',
    nextFetchPolicy: 'network-only',
    notifyOnNetworkStatusChange: true,
    skip,
  });
  const actions: HealthReportAction[] = data?.healthReportActions ?? [];
  return {
    actions,
    loading,
    error: error ?? null,
    // A failed re-read shows through `error`; the promise itself has no one to tell.
    refetch: () =>
      refetch().then(
        () => undefined,
        () => undefined,
      ),
  };
}
