// A request that never reached the server (no answer, or no HTTP status), as opposed to an
// answer that refused it: only the first may be kept here and sent later.

export function isConnectionLoss(err: unknown): boolean {
  if (!err || typeof err !== 'object') return false;
  const e = err as { networkError?: unknown; graphQLErrors?: unknown[] };
  if (e.networkError) {
    const status = (e.networkError as { statusCode?: unknown }).statusCode;
    return typeof status !== 'number';
  }
  if (Array.isArray(e.graphQLErrors) && e.graphQLErrors.length > 0) return false;
  return err instanceof TypeError;
}
