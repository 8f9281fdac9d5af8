import { useApolloClient, type DocumentNode, type OperationVariables } from '@apollo/client';
import { useCallback } from 'react';
import { useMutationRunner } from '../kit';

/**
 * send(document, variables, success text) → the answer's data, or null after the error was
 * shown as a toast.
 */
export function useServerMutation() {
  const client = useApolloClient();
  const run = useMutationRunner();
  return useCallback(
    <T extends Record<string, unknown>>(
      mutation: DocumentNode,
      variables: OperationVariables,
      successText?: string,
    ) => run<T>(client.mutate({ mutation, variables, errorPolicy: 'all' }), successText),
    [client, run],
  );
}
