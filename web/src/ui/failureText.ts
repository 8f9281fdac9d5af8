// How a failure reads in the page. Native commands fail with a plain sentence (text); errors
// raised on the page are objects.

/** The failure itself when it is text, else its message, else the fallback. */
export function failureText(error: unknown, fallback: string): string {
  if (typeof error === 'string') return error || fallback;
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message ? message : fallback;
}

/**
 * Native text unchanged; an error raised on the page in its standard text form ("Error: Not
 * signed in."); the fallback when there is nothing to show.
 */
export function shownFailure(error: unknown, fallback: string): string {
  if (typeof error === 'string') return error || fallback;
  if (error instanceof Error) return String(error);
  return failureText(error, fallback);
}
