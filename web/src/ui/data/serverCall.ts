// The one way this application sends a request to the school server outside the sync engine.
// The client answers a refused request with {data, errors} instead of failing, so a caller that
// only awaits would take a refusal for success: here an answer carrying GraphQL errors becomes a
// `ServerRefusal` (or a 'refused' outcome) with the server's own first message, and a request that
// never reached the server stays told apart from one the server refused.
import type {
  ApolloClient,
  DefaultContext,
  DocumentNode,
  MutationFetchPolicy,
  OperationVariables,
  TypedDocumentNode,
} from '@apollo/client';
import type { GraphQLFormattedError } from 'graphql';
import { isNotFoundError } from './isNotFoundError';
import { isConnectionLoss } from './serverErrorText';

/** The server answered, and refused: `message` is its first error's, `code` that error's code. */
export class ServerRefusal extends Error {
  readonly graphQLErrors: readonly GraphQLFormattedError[];
  readonly code: string | null;
  constructor(errors: readonly GraphQLFormattedError[]) {
    super(errors[0]?.message || 'The server refused the request.');
    this.name = 'ServerRefusal';
    this.graphQLErrors = errors;
    const code = errors[0]?.extensions?.code;
    this.code = typeof code === 'string' ? code : null;
  }
}

export type MutationOutcome<T> =
  | { kind: 'done'; data: T }
  | { kind: 'refused'; message: string | null; notFound: boolean; error: Error }
  | { kind: 'unreached'; error: unknown };

export interface SendOptions {
  fetchPolicy?: MutationFetchPolicy;
  context?: DefaultContext;
}

type Client = Pick<ApolloClient<unknown>, 'mutate' | 'query'>;

/**
 * A document, typed with its answer and variables where it is one of the page's typed documents
 * (see sync/answers.generated.ts): what the call sends and answers then follows from it, uncast.
 */
export type ServerDocument<T, V = OperationVariables> = DocumentNode | TypedDocumentNode<T, V>;

/** Sends a mutation and says what became of it; never throws. */
export async function sendMutation<
  T = Record<string, unknown>,
  V extends OperationVariables = OperationVariables,
>(
  client: Client,
  mutation: ServerDocument<T, V>,
  variables: V = {} as V,
  options: SendOptions = {},
): Promise<MutationOutcome<T>> {
  try {
    const answer = await client.mutate({ mutation, variables, errorPolicy: 'all', ...options });
    const errors = answer.errors ?? [];
    if (errors.length) {
      const error = new ServerRefusal(errors);
      return {
        kind: 'refused',
        message: errors[0].message || null,
        notFound: isNotFoundError(errors),
        error,
      };
    }
    return { kind: 'done', data: (answer.data ?? {}) as T };
  } catch (err) {
    if (isConnectionLoss(err)) return { kind: 'unreached', error: err };
    const error = err instanceof Error ? err : new Error(String(err));
    return {
      kind: 'refused',
      message: err instanceof Error && err.message ? err.message : null,
      notFound: isNotFoundError(err),
      error,
    };
  }
}

/** Sends a mutation; its data, or throws the refusal (or the lost connection's error). */
export async function mutateOrThrow<
  T = Record<string, unknown>,
  V extends OperationVariables = OperationVariables,
>(
  client: Client,
  mutation: ServerDocument<T, V>,
  variables: V = {} as V,
  options: SendOptions = {},
): Promise<T> {
  const outcome = await sendMutation<T, V>(client, mutation, variables, options);
  if (outcome.kind === 'done') return outcome.data;
  throw outcome.error;
}

/** Reads from the server past the cache; its data, or throws the refusal. */
export async function queryOrThrow<
  T = Record<string, unknown>,
  V extends OperationVariables = OperationVariables,
>(client: Client, query: ServerDocument<T, V>, variables: V = {} as V): Promise<T> {
  const answer = await client.query({
    query,
    variables,
    fetchPolicy: 'no-cache',
    errorPolicy: 'all',
  });
  if (answer.errors?.length) throw new ServerRefusal(answer.errors);
  return (answer.data ?? {}) as T;
}
