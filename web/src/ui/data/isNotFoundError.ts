// Whether a server answer says the record is gone. A removal treats that as done, so the test is
// strict: an error that carries a code decides by its code alone, and only errors without one
// are judged by their wording. A refusal worded "… not found" (FORBIDDEN, BAD_USER_INPUT) must
// never remove locally a record the server kept.

interface ErrorLike {
  message?: unknown;
  extensions?: { code?: unknown } | null;
}

const NOT_FOUND_TEXT = /not found|\bno\s+\S.*?\s+found\b/i;

function codeOf(error: ErrorLike | null | undefined): string | null {
  const code = error?.extensions?.code;
  return typeof code === 'string' && code !== '' ? code : null;
}

function saysNotFound(error: ErrorLike | null | undefined): boolean {
  if (!error) return false;
  const code = codeOf(error);
  if (code !== null) return code === 'NOT_FOUND';
  return typeof error.message === 'string' && NOT_FOUND_TEXT.test(error.message);
}

export function isNotFoundError(error: unknown): boolean {
  if (!error) return false;
  const list = Array.isArray(error) ? error : (error as { graphQLErrors?: unknown }).graphQLErrors;
  if (Array.isArray(list) && list.length > 0) {
    return list.some((e) => saysNotFound(e as ErrorLike));
  }
  if (Array.isArray(error)) return false;
  const own = error as ErrorLike & { code?: unknown };
  // A plain error may carry its code on itself (DB and transport errors do).
  if (typeof own.code === 'string' && own.code !== '') return own.code === 'NOT_FOUND';
  return saysNotFound(own);
}
