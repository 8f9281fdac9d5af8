// One mutation sent to the server through the page kit's runner: its refusal becomes an error
// message, its success the given message; the answer's data, or null when it failed.
import { useApolloClient } from '@apollo/client';
import type { DocumentNode } from 'graphql';
import { useCallback } from 'react';
import { useMutationRunner } from '../../../ui/kit';

export function useServerMutation() {
  const client = useApolloClient();
  const run = useMutationRunner();
  return useCallback(
    <T extends Record<string, unknown> = Record<string, unknown>>(
      mutation: DocumentNode,
      variables: Record<string, unknown>,
      successText?: string,
    ) => run<T>(client.mutate({ mutation, variables, errorPolicy: 'all' }), successText),
    [client, run],
  );
}
