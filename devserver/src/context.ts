import type { IncomingHttpHeaders } from 'node:http';
import type { TokenClaims } from './auth/jwt.js';
import type { App } from './app.js';

export interface RequestCtx {
  app: App;
  claims: TokenClaims | null;
  /** A bearer token was sent (whether or not it was valid). */
  hadToken: boolean;
  headers: IncomingHttpHeaders;
  /** Ends the request's connection without an answer (a network failure), where there is one. */
  dropConnection?: () => void;
}

export function bearerOf(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const m = /^Bearer\s+(\S+)\s*$/i.exec(value);
  return m ? m[1] : null;
}

export function requestCtx(
  app: App,
  authorization: unknown,
  headers: IncomingHttpHeaders = {},
): RequestCtx {
  const token = bearerOf(authorization);
  return {
    app,
    claims: token ? app.tokens.check(token) : null,
    hadToken: token !== null,
    headers,
  };
}
