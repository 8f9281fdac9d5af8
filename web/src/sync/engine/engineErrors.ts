// How the engine reads failures: the server's GraphQL errors, their codes, and which of them end
// a run at once.
import type { GraphQLErrorLike, OperationResult } from './types';

/** An error that carries the server's GraphQL errors, so callers can read their codes. */
export class GraphQLRequestError extends Error {
  constructor(readonly graphQLErrors: readonly GraphQLErrorLike[]) {
    super(graphQLErrors[0]?.message ?? 'GraphQL request failed');
    this.name = 'GraphQLRequestError';
  }
}

export function errorMessage(err: unknown): string {
  if (err instanceof Error) return err.message;
  return String(err);
}

export function errorCode(err: unknown): string | undefined {
  const e = err as { code?: unknown; graphQLErrors?: readonly GraphQLErrorLike[] } | null;
  if (e && typeof e.code === 'string') return e.code;
  const code = e?.graphQLErrors?.[0]?.extensions?.code;
  return typeof code === 'string' ? code : undefined;
}

export function isRetryable(err: unknown): boolean {
  const code = errorCode(err);
  if (code === 'DB_LOCKED' || code === 'UNAUTHENTICATED' || code === 'FORBIDDEN') return false;
  const message = errorMessage(err);
  return !(
    message.includes('missing required fields') ||
    message.includes("must have an 'id' field") ||
    message.includes('must be a finite number')
  );
}

/**
 * The database lock ends the whole run at once (the pass waits for the unlock), so no step may
 * swallow it; every other failure of a step is the step's own to log.
 */
export function rethrowIfLocked(err: unknown): void {
  if (errorCode(err) === 'DB_LOCKED') throw err;
}

/** A catch handler that logs a failed step and goes on, unless the database is locked. */
export function logFailure(
  message: string,
  log: (...args: unknown[]) => void = console.error,
): (err: unknown) => void {
  return (err) => {
    rethrowIfLocked(err);
    log(message, errorMessage(err));
  };
}

/** Data of an operation result, or a thrown error when the server answered with errors. */
export function dataOf(result: OperationResult): Record<string, unknown> {
  if (result.errors && result.errors.length > 0) throw new GraphQLRequestError(result.errors);
  return result.data ?? {};
}
