// The term filter a page hands to its local reads once a session or a term is chosen.

/** Matches nothing: the chosen session has no terms, so no record can belong to it. */
export const NO_TERM = '__no_term__';

export type TermFilter = string | { in: string[] } | undefined;

export function sessionTermFilter(
  { sessionId, termId }: { sessionId?: string | null; termId?: string | null },
  termIdsOf: (sessionId: string) => string[],
): TermFilter {
  if (termId) return termId;
  if (!sessionId) return undefined;
  const ids = termIdsOf(sessionId);
  return ids.length > 0 ? { in: ids } : NO_TERM;
}
