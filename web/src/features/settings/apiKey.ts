// The school's API key is shown once, when it is made; it never reaches the application store or
// the local database, which keep only its hint.
type Loose = Record<string, unknown>;

export function withoutApiKey<T extends Loose>(record: T): T {
  const access = record.apiAccess;
  if (!access || typeof access !== 'object' || Array.isArray(access)) return record;
  const { apiKey: _key, ...rest } = access as Loose;
  return { ...record, apiAccess: rest };
}

/** The shown end of the key: the server may already mark the cut with an ellipsis. */
export function shownKeyHint(hint: string): string {
  return /^(…|\.\.\.)/.test(hint) ? hint : `…${hint}`;
}
