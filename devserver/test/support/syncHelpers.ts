/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { operationDocument } from '../../../web/src/sync/operations/library.js';
import type { Client } from './harness.js';

/** The client's own document for an operation, as text. */
export const doc = (name: string) => print(operationDocument(name));

export interface PullPage {
  hasMore: boolean;
  cursor: string | null;
  lastSync: string;
  items: Record<string, any>[];
}

export async function pull(
  client: Client,
  operation: string,
  token: string,
  auth: { id: string; type: string },
  opts: { since?: string | null; cursor?: string | null; limit?: number; filters?: unknown } = {},
): Promise<PullPage> {
  const res = await client.gql(
    doc(operation),
    {
      input: {
        storeName: 'x',
        since: opts.since ?? null,
        cursor: opts.cursor ?? null,
        limit: opts.limit ?? 50,
        auth,
        ...(opts.filters ? { filters: opts.filters } : {}),
      },
    },
    token,
  );
  if (res.errors) throw new Error(JSON.stringify(res.errors));
  return Object.values(res.data!)[0] as PullPage;
}

export async function pullAll(
  client: Client,
  operation: string,
  token: string,
  auth: { id: string; type: string },
  since: string | null = null,
) {
  const pages: PullPage[] = [];
  let cursor: string | null = null;
  do {
    const page = await pull(client, operation, token, auth, { since, cursor });
    pages.push(page);
    cursor = page.hasMore ? page.cursor : null;
  } while (cursor);
  return {
    pages,
    items: pages.flatMap((p) => p.items),
    lastSync: pages[pages.length - 1].lastSync,
  };
}

export interface SyncResult {
  success: boolean;
  syncedIds: string[];
  conflicts: { id: string; kind: string | null; reason: string | null; serverVersion: any }[];
  idMappings: { tempId: string; realId: string }[];
}

export async function push(
  client: Client,
  operation: string,
  token: string,
  auth: { id: string; type: string },
  storeName: string,
  changes: Record<string, unknown>[],
): Promise<SyncResult> {
  const res = await client.gql(doc(operation), { input: { storeName, changes, auth } }, token);
  if (res.errors) throw new Error(JSON.stringify(res.errors));
  return Object.values(res.data!)[0] as SyncResult;
}

let n = 0;
export const changeId = () => `change-${++n}-${Math.random().toString(36).slice(2)}`;
