// One server query's latest answer, asked again whenever its variables change or on reload;
// an answer that arrives after a newer question was asked is dropped.
import {
  useApolloClient,
  type DocumentNode,
  type OperationVariables,
  type TypedDocumentNode,
} from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { queryOrThrow } from '@/ui/data/serverCall';

export interface ServerAnswer<T> {
  data: T | null;
  loading: boolean;
  error: string | null;
  reload: () => Promise<void>;
}

/**
 * `variables` null: nothing is asked (the page has not chosen enough yet). The document asks one
 * field, and `data` is that field's answer: a typed document gives its type and checks the
 * variables; a page whose own type is narrower than the server's declared answer names it.
 */
export function useServerAnswer<A extends object, V extends OperationVariables>(
  query: TypedDocumentNode<A, V>,
  variables: V | null,
): ServerAnswer<A[keyof A]>;
export function useServerAnswer<T>(
  query: DocumentNode,
  variables: OperationVariables | null,
): ServerAnswer<T>;
export function useServerAnswer<T>(
  query: DocumentNode,
  variables: OperationVariables | null,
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
      const answer = await queryOrThrow(client, query, JSON.parse(key) as OperationVariables);
      if (n !== asked.current) return;
      setData((Object.values(answer)[0] as T | undefined) ?? null);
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
