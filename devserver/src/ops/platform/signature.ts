import { ROLE_STORE } from '../../accounts.js';
import type { RequestCtx } from '../../context.js';
import { badInput, notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { requireAuth } from './guard.js';

// The signed-in person's own signature: the link of an image posted to "/signature", kept on
// their own record (the school's record for the administrator).

function ownRecord(ctx: RequestCtx): StoredRecord {
  const claims = requireAuth(ctx);
  const rec = ctx.app.records.get(ROLE_STORE[claims.role], claims.sub);
  if (!rec || rec.deleted) throw notFound('Your account could not be found.');
  return rec;
}

function linkOf(v: unknown): string | null {
  if (v === null || v === undefined || v === '') return null;
  if (typeof v !== 'string') throw badInput('url must be a text.');
  return v;
}

export const signatureFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } =
  {
    query: {
      mySignature: {
        type: 'String',
        resolve: (_args, ctx) => {
          const value = ownRecord(ctx).data.signature;
          return typeof value === 'string' ? value : '';
        },
      },
    },
    mutation: {
      setMySignature: {
        type: 'Boolean',
        resolve: (args, ctx) => {
          const rec = ownRecord(ctx);
          const url = linkOf(args.url);
          ctx.app.writer.update(rec, { signature: url });
          return true;
        },
      },
    },
  };
