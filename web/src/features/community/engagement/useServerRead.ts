// One read of the engagement programme from the server, read again on demand. Nothing is kept
// on this computer; a failed read keeps what the page already had and says why above it.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback, useEffect, useState } from 'react';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useSchoolId } from '@/ui/kit';

export const engagementErrorText = (err: unknown): string =>
  (err instanceof Error && err.message) || 'Something went wrong.';

/**
 * `variables` are added to the school's id, or, given as a function of that id, are the whole
 * set (a read whose input names the school its own way).
 */
export function useServerRead<T>(
  query: DocumentNode,
  pick: (data: Record<string, unknown>) => T,
  variables: Record<string, unknown> | ((schoolId: string) => Record<string, unknown>) = {},
) {
  const client = useApolloClient();
  const schoolId = useSchoolId('admin');
  const [data, setData] = useState<T | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [round, setRound] = useState(0);
  const key = JSON.stringify(
    typeof variables === 'function' ? variables(schoolId ?? '') : { schoolId, ...variables },
  );

  useEffect(() => {
    if (!schoolId) return;
    let live = true;
    queryOrThrow(client, query, JSON.parse(key) as Record<string, unknown>)
      .then((answer) => {
        if (!live) return;
        setError(null);
        setData(pick(answer));
      })
      .catch((err: unknown) => live && setError(engagementErrorText(err)));
    return () => {
      live = false;
    };
    // `pick` is a reading of the answer's shape, fixed for each caller.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [client, query, schoolId, key, round]);

  const reload = useCallback(() => setRound((n) => n + 1), []);
  return {
    data,
    error,
    loading: data === null && error === null,
    reload,
    /** Puts an answer the server gave to a save in place of the last read. */
    replace: setData,
    schoolId,
  };
}
