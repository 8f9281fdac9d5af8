// One server query's latest answer, asked again whenever its variables change or on reload;
// an answer that arrives after a newer question was asked is dropped.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback, useEffect, useRef, useState } from 'react';
import { queryOrThrow } from '@/ui/data/serverCall';

export interface ServerAnswer<T> {
  data: T | null;
  loading: boolean;
  error: string | null;
  reload: () => Promise<void>;
}

/** `variables` null: nothing is asked (the page has not chosen enough yet). */
export function useServerAnswer<T>(
  query: DocumentNode,
  variables: Record<string, unknown> | null,
): ServerAnswer<T> {
  const client = useApolloClient();
  const [data, setData] = useState<T | null>(null);
  const [loading, setLoading] = useState(variables !== null);
  const [error, setError] = useState<string | null>(null);
  const asked = useRef(0);
  const key = variables === null ? null : JSON.stringify(variables);

  const load = useCallback(async () => {
    const n = ++asked.current;
    if (key === null) {
      setData(null);
      setLoading(false);
      return;
    }
    setLoading(true);
    try {
      const answer = await queryOrThrow<Record<string, T>>(client, query, JSON.parse(key));
      if (n !== asked.current) return;
      setData(Object.values(answer)[0] ?? null);
      setError(null);
    } catch (err) {
      if (n === asked.current) setError(err instanceof Error ? err.message : String(err));
    } finally {
      if (n === asked.current) setLoading(false);
    }
  }, [client, query, key]);

  useEffect(() => {
    void load();
  }, [load]);

  return { data, loading, error, reload: load };
}
