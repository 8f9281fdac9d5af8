import type { RequestCtx } from '../context.js';
import type { RootFields } from '../graphql/execute.js';

export function syncFields(): { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } {
  return { query: {}, mutation: {} };
}
