// One mutation's outcome, as the report screens judge it: done, refused (with the server's
// words), or never reached (kept here for the sync engine instead).
import type { ApolloClient, DocumentNode, OperationVariables } from '@apollo/client';
import { isConnectionLoss } from '../../../ui/data/serverErrorText';
import { isNotFoundError } from '../../../ui/data/isNotFoundError';

export type Outcome<T> =
  | { kind: 'done'; data: T }
  | { kind: 'refused'; message: string | null; notFound: boolean }
  | { kind: 'unreached' };

export async function runMutation<T = Record<string, unknown>>(
  client: ApolloClient<unknown>,
  mutation: DocumentNode,
  variables: OperationVariables,
): Promise<Outcome<T>> {
  try {
    const answer = await client.mutate({ mutation, variables, errorPolicy: 'all' });
    const errors = answer.errors ?? [];
    if (errors.length)
      return {
        kind: 'refused',
        message: errors[0].message || null,
        notFound: isNotFoundError(errors),
      };
    return { kind: 'done', data: (answer.data ?? {}) as T };
  } catch (err) {
    if (isConnectionLoss(err)) return { kind: 'unreached' };
    const message = err instanceof Error ? err.message : null;
    return { kind: 'refused', message, notFound: isNotFoundError(err) };
  }
}
