// The text of a failed read or action on the online-only attendance pages: the server's own
// first error, the no-connection sentence when the request never reached it, else the error's
// message, else the action's fallback.

import { NO_CONNECTION_TEXT } from '../../../sync/serverUnreachable';

export { NO_CONNECTION_TEXT };

interface ApolloLike {
  message?: unknown;
  graphQLErrors?: ReadonlyArray<{ message?: unknown }>;
  networkError?: unknown;
  errors?: ReadonlyArray<{ message?: unknown }>;
}

const stringOr = (v: unknown) => (typeof v === 'string' && v ? v : null);

export function serverErrorText(error: unknown, fallback: string): string {
  if (!error) return fallback;
  const e = error as ApolloLike;
  const first = stringOr(e.errors?.[0]?.message) ?? stringOr(e.graphQLErrors?.[0]?.message);
  if (first) return first;
  if (e.networkError || error instanceof TypeError) return NO_CONNECTION_TEXT;
  return stringOr(e.message) ?? fallback;
}

/** Runs a mutation answer; an answer carrying errors throws, so callers show one text. */
export async function answered<T>(
  pending: Promise<{ data?: T | null; errors?: ReadonlyArray<{ message?: unknown }> }>,
): Promise<T> {
  const answer = await pending;
  if (answer.errors?.length) throw answer;
  return (answer.data ?? {}) as T;
}
