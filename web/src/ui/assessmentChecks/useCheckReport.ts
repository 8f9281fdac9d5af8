// A report of the server's checks, fetched afresh whenever a view opens or a finding changes:
// nothing of it is kept on this computer.
import {
  useApolloClient,
  type DocumentNode,
  type OperationVariables,
  type TypedDocumentNode,
} from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { queryOrThrow } from '../data/serverCall';

export interface CheckReport<T> {
  report: T | null;
  loading: boolean;
  error: string | null;
  reload: () => Promise<void>;
}

/**
 * `field` names the document's answer that holds the report: a typed document gives its type and
 * checks the variables; a view whose own type is narrower than the server's declared one names it.
 */
export function useCheckReport<
  A extends object,
  V extends OperationVariables,
  K extends keyof A & string,
>(
  query: TypedDocumentNode<A, V>,
  field: K,
  variables: V,
  enabled?: boolean,
): CheckReport<NonNullable<A[K]>>;
export function useCheckReport<T>(
  query: DocumentNode,
  field: string,
  variables: OperationVariables,
  enabled?: boolean,
): CheckReport<T>;
export function useCheckReport<T>(
  query: DocumentNode,
  field: string,
  variables: OperationVariables,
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
      const data = await queryOrThrow(client, query, JSON.parse(key) as OperationVariables);
      const answer = data as Record<string, T | null | undefined>;
      setReport(answer[field] ?? null);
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
