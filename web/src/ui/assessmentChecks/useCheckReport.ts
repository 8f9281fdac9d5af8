// A report of the server's checks, fetched afresh whenever a view opens or a finding changes:
// nothing of it is kept on this computer.
import { useApolloClient, type DocumentNode } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { queryOrThrow } from '../data/serverCall';

export interface CheckReport<T> {
  report: T | null;
  loading: boolean;
  error: string | null;
  reload: () => Promise<void>;
}

export function useCheckReport<T>(
  query: DocumentNode,
  field: string,
  variables: Record<string, unknown>,
  enabled = true,
): CheckReport<T> {
  const client = useApolloClient();
  const [report, setReport] = useState<T | null>(null);
  const [loading, setLoading] = useState(enabled);
  const [error, setError] = useState<string | null>(null);
  const key = JSON.stringify(variables);

  const reload = useCallback(async () => {
    setLoading(true);
    try {
      const data = await queryOrThrow<Record<string, T>>(client, query, JSON.parse(key));
      setReport(data[field] ?? null);
      setError(null);
    } catch (err) {
      setError(err instanceof Error ? err.message : String(err));
    } finally {
      setLoading(false);
    }
  }, [client, query, field, key]);

  useEffect(() => {
    if (enabled) void reload();
  }, [enabled, reload]);

  return { report, loading, error, reload };
}
