import { afterEach, beforeAll, beforeEach } from 'vitest';
import WebSocket from 'ws';
import { createGraphQLClient, type GraphQLClientHandle } from '../../src/sync/graphqlClient';
import { serverSettingsFrom } from '../../src/sync/serverSettings';
import { Devserver } from './devserverProcess';
import { MemoryStorage } from './memoryStorage';

export interface ClientOptions {
  /** Point the client at a closed port instead of the devserver. */
  offline?: boolean;
  fetch?: typeof fetch;
  /** Subscriptions through Node's socket client (the test environment may have none of its own). */
  sockets?: boolean;
}

/**
 * A fetch that ends with its test: disposing the handle aborts the requests still on their way
 * and refuses any later one. Work a test leaves running (a stopped engine's last run, a page's
 * one-off download) would otherwise reach the server after the next test has reset it, and
 * show there as that test's own requests.
 */
function fetchEndingWithTheTest(base: typeof fetch) {
  let ended = false;
  const open = new Set<AbortController>();
  const guarded: typeof fetch = async (input, init) => {
    if (ended) throw new Error('the test that made this client has ended');
    // One controller per request, aborted by the caller's signal or by the end of the test.
    const request = new AbortController();
    const follow = () => request.abort();
    if (init?.signal?.aborted) request.abort();
    init?.signal?.addEventListener('abort', follow);
    open.add(request);
    try {
      return await base(input, { ...init, signal: request.signal });
    } finally {
      open.delete(request);
      init?.signal?.removeEventListener('abort', follow);
    }
  };
  const end = () => {
    ended = true;
    for (const request of open) request.abort();
    open.clear();
  };
  return { fetch: guarded, end };
}

/**
 * The worker's devserver, reset before each test, and GraphQL clients that are
 * disposed after it. Register the file's own `afterEach(cleanup)` after calling this, so
 * rendered trees unmount before their client goes away (hooks run in reverse order).
 */
export function devserverSuite() {
  let server: Devserver | undefined;
  /** Ends each client made in the running test. */
  const ends: Array<() => Promise<void>> = [];

  beforeAll(async () => {
    server = await Devserver.shared();
  });
  beforeEach(async () => {
    await server!.reset();
  });
  afterEach(async () => {
    while (ends.length) await ends.pop()!();
  });

  return {
    get server(): Devserver {
      if (!server) throw new Error('the devserver is not started yet');
      return server;
    },
    /** A client signed in with `token`, its storages in memory, its host callbacks inert. */
    client(
      token: string,
      { offline = false, fetch, sockets = false }: ClientOptions = {},
    ): GraphQLClientHandle {
      const session = new MemoryStorage();
      session.setItem('token', token);
      const requests = fetchEndingWithTheTest(
        fetch ?? ((input, init) => globalThis.fetch(input, init)),
      );
      const handle = createGraphQLClient({
        settings: serverSettingsFrom({
          VITE_SERVER_ORIGIN: offline ? 'http://127.0.0.1:9' : this.server.url,
        }),
        storages: { session, local: new MemoryStorage() },
        fetch: requests.fetch,
        ...(sockets ? { webSocketImpl: WebSocket } : {}),
        callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
      });
      ends.push(() => {
        requests.end();
        return handle.dispose();
      });
      return handle;
    },
  };
}
