// How a failed request reads, and whether it failed because the server could not be reached.
// One place for both, so every page tells an unreachable server from a refusal the same way.

import { NO_CONNECTION_TEXT } from '../../sync/serverUnreachable';

interface ErrorLike {
  message?: unknown;
  graphQLErrors?: ReadonlyArray<{ message?: unknown }>;
  networkError?: unknown;
  errors?: ReadonlyArray<{ message?: unknown }>;
}

const stringOr = (v: unknown) => (typeof v === 'string' && v ? v : null);

/**
 * A request that never reached the server (no answer, or no HTTP status), as opposed to an
 * answer that refused it: only the first may be kept here and sent later.
 */
export function isConnectionLoss(err: unknown): boolean {
  if (!err || typeof err !== 'object') return false;
  const e = err as ErrorLike;
  if (e.networkError) {
    const status = (e.networkError as { statusCode?: unknown }).statusCode;
    return typeof status !== 'number';
  }
  if (Array.isArray(e.graphQLErrors) && e.graphQLErrors.length > 0) return false;
  return err instanceof TypeError;
}

/** The name the exam pages use for the same test. */
export const isNetworkUnreachable = isConnectionLoss;

/**
 * The first message of the errors in the network answer, else of the GraphQL errors, else the
 * error's own message; null when there is none.
 */
export function graphQLErrorText(err: unknown): string | null {
  if (!err || typeof err !== 'object') return null;
  const e = err as ErrorLike;
  const network = e.networkError as { result?: { errors?: Array<{ message?: unknown }> } } | null;
  return (
    stringOr(network?.result?.errors?.[0]?.message) ??
    stringOr(e.graphQLErrors?.[0]?.message) ??
    stringOr(e.message)
  );
}

/**
 * The text of a failed read or action on the online-only pages: the server's own first error,
 * the no-connection sentence when the request never reached it, else the error's message, else
 * the action's fallback.
 */
export function serverErrorText(error: unknown, fallback: string): string {
  if (!error) return fallback;
  const e = error as ErrorLike;
  const first = stringOr(e.errors?.[0]?.message) ?? stringOr(e.graphQLErrors?.[0]?.message);
  if (first) return first;
  if (e.networkError || error instanceof TypeError) return NO_CONNECTION_TEXT;
  return stringOr(e.message) ?? fallback;
}

export { NO_CONNECTION_TEXT };
