// The plain side of the sync benchmarks: the engine's own pull documents sent as plain GraphQL
// requests (fetch, JSON, no client library in between), page by page as the engine asks for
// them. Nothing here is Node's: the window's benchmark bundles it into its page script, so both
// sides of a measurement in the window go through the web view's own network stack.
import { print } from 'graphql';
import { DEFAULT_PAGE_SIZE } from '../web/src/sync/engine/syncEngine';
import { adminSyncConfigs } from '../web/src/sync/operations/library';
import type { EngineClient } from '../web/test/support/engineClient';

/** The store the benchmarks pull and the engine's page size (its default, as the areas use). */
export const STORE = 'students';
export const PAGE = DEFAULT_PAGE_SIZE;

export interface School {
  id: string;
  token: string;
}

export interface Server {
  url: string;
}

export const entry = adminSyncConfigs().find((c) => c.storeName === STORE)!;
export const PULL = print(entry.syncQuery!);
export const PUSH = print(entry.syncMutation!);

/** A plain GraphQL request: fetch, JSON, no client library in between. */
export async function gql(
  server: Server,
  school: School,
  query: string,
  variables: Record<string, unknown>,
): Promise<Record<string, unknown>> {
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${school.token}` },
    body: JSON.stringify({ query, variables }),
  });
  const json = (await res.json()) as { data?: Record<string, unknown>; errors?: unknown[] };
  if (json.errors?.length) throw new Error(JSON.stringify(json.errors));
  return json.data ?? {};
}

interface Page {
  hasMore: boolean;
  cursor: string | null;
  lastSync: string | null;
  items: Array<{ id: string } & Record<string, unknown>>;
}

/**
 * Every page since `since`, each written as the engine writes a page (unless `c` is null: the
 * requests alone); answers the new cursor.
 */
export async function plainPull(
  server: Server,
  school: School,
  c: EngineClient | null,
  since: string | null,
): Promise<{ lastSync: string | null; items: number; requests: number }> {
  let cursor: string | null = null;
  let lastSync = since;
  let items = 0;
  let requests = 0;
  for (;;) {
    const data = await gql(server, school, PULL, {
      input: {
        storeName: STORE,
        since,
        cursor,
        limit: PAGE,
        auth: { id: school.id, type: 'admin' },
      },
    });
    requests += 1;
    const page = data[entry.syncName] as Page;
    if (c && page.items.length > 0) await c.db.bulkPutAtomic(STORE, page.items, { queue: false });
    items += page.items.length;
    lastSync = page.lastSync ?? lastSync;
    cursor = page.cursor;
    if (!page.hasMore || !cursor) break;
  }
  if (c && lastSync) await c.db.setMeta(`lastSync_${STORE}`, lastSync);
  return { lastSync, items, requests };
}
