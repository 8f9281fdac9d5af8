// The two times a session token carries about itself. The token is only read here, never
// trusted: the server checks it on every request.

export interface TokenTimes {
  /** Issued at, in seconds since the epoch. */
  iat?: number;
  /** Expires at, in seconds since the epoch. */
  exp?: number;
}

export function tokenTimes(token: string | null | undefined): TokenTimes | null {
  if (!token) return null;
  try {
    const middle = token.split('.')[1];
    if (!middle) return null;
    const claims = JSON.parse(atob(middle.replace(/-/g, '+').replace(/_/g, '/'))) as unknown;
    if (!claims || typeof claims !== 'object') return null;
    const { iat, exp } = claims as Record<string, unknown>;
    return {
      iat: typeof iat === 'number' ? iat : undefined,
      exp: typeof exp === 'number' ? exp : undefined,
    };
  } catch {
    return null;
  }
}
