// The asset pages under test: mounted at a path with the school server on loopback, every
// operation they send written down, and the queue and the server's records at hand.
import { ApolloProvider } from '@apollo/client';
import { render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Routes, useLocation } from 'react-router-dom';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import type { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld } from '@test/support/hookHarness';

type Suite = ReturnType<typeof devserverSuite>;
export type Seed = Awaited<ReturnType<Suite['server']['seed']>>;
export type Sent = { operationName: string; variables: Record<string, unknown> };

/** What waits to be sent, in a fixed order. */
export const queued = async () =>
  DB._getDb()!.select<{ store_name: string; record_id: string }>(
    'SELECT store_name, record_id FROM sync_log ORDER BY store_name, record_id',
  );

export const serverRecords = async (suite: Suite, store: string) =>
  (
    await suite.server.control<{ records: Record<string, unknown>[] }>(
      'GET',
      `/records?store=${store}`,
    )
  ).records;

function Address() {
  return <output aria-label="address">{useLocation().pathname}</output>;
}
export const address = () => screen.getByLabelText('address').textContent;

export const sentOf = (sent: Sent[], operation: string) =>
  sent.filter((s) => s.operationName === operation).map((s) => s.variables);

/**
 * `routes` at `path`, online or not, signed in as the school or with `token`; a request whose
 * operation is in `failing` gets an error.
 */
export function mountAssetPages(
  suite: Suite,
  seed: Seed,
  path: string,
  routes: ReactNode,
  {
    online = true,
    failing = [] as string[],
    token = seed.school.token,
    stores = [] as string[],
  }: { online?: boolean; failing?: string[]; token?: string; stores?: string[] } = {},
) {
  const sent: Sent[] = [];
  const recording: typeof fetch = async (url, init) => {
    const body = typeof init?.body === 'string' ? JSON.parse(init.body) : {};
    if (body.operationName) sent.push(body);
    if (failing.includes(body.operationName)) {
      const errors = [{ message: 'the school server is down' }];
      return new Response(JSON.stringify({ errors }), {
        headers: { 'content-type': 'application/json' },
      });
    }
    return fetch(url, init);
  };
  const handle = suite.client(token, { fetch: recording });
  // The engine pulls the named stores from the same server, as the school's administrator.
  const world = hookWorld({
    online,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => stores.includes(c.storeName)),
    auth: { id: seed.school.id, type: 'admin' },
  });
  world.store.dispatch(setSchool({ id: seed.school.id }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>{routes}</Routes>
          <Address />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return { sent, world };
}
