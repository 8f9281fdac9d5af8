import type { IncomingHttpHeaders } from 'node:http';
import type { App, RequestCtx } from './appTypes.js';
import { requestMoment } from './schedule/onceAtATime.js';

export type { RequestCtx } from './appTypes.js';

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
    receivedAt: requestMoment(),
  };
}
