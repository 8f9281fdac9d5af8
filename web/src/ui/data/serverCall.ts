// Online-only actions: an answer carrying GraphQL errors counts as a failure, with the first
// error's message, so every caller reports a refusal the same way.
import type { ApolloClient, DocumentNode, OperationVariables } from '@apollo/client';

export async function mutateOrThrow<T = Record<string, unknown>>(
  client: ApolloClient<unknown>,
  mutation: DocumentNode,
  variables: OperationVariables,
): Promise<T> {
  const answer = await client.mutate({ mutation, variables, errorPolicy: 'all' });
  const first = answer.errors?.[0];
  if (first) throw new Error(first.message);
  return (answer.data ?? {}) as T;
}

export async function queryOrThrow<T = Record<string, unknown>>(
  client: ApolloClient<unknown>,
  query: DocumentNode,
  variables: OperationVariables = {},
): Promise<T> {
  const answer = await client.query({
    query,
    variables,
    fetchPolicy: 'no-cache',
    errorPolicy: 'all',
  });
  const first = answer.errors?.[0];
  if (first) throw new Error(first.message);
  return (answer.data ?? {}) as T;
}
