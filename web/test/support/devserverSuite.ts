import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import { createGraphQLClient, type GraphQLClientHandle } from '../../src/sync/graphqlClient';
import { serverSettingsFrom } from '../../src/sync/serverSettings';
import { Devserver } from './devserverProcess';
import { MemoryStorage } from './memoryStorage';

export interface ClientOptions {
  /** Point the client at a closed port instead of the devserver. */
  offline?: boolean;
  fetch?: typeof fetch;
}

/**
 * One devserver for the test file, reset before each test, and GraphQL clients that are
 * disposed after it. Register the file's own `afterEach(cleanup)` after calling this, so
 * rendered trees unmount before their client goes away (hooks run in reverse order).
 */
export function devserverSuite() {
  let server: Devserver | undefined;
  const handles: GraphQLClientHandle[] = [];

  beforeAll(async () => {
    server = await Devserver.start();
  });
  afterAll(async () => {
    await server?.stop();
  });
  beforeEach(async () => {
    await server!.reset();
  });
  afterEach(async () => {
    while (handles.length) await handles.pop()!.dispose();
  });

  return {
    get server(): Devserver {
      if (!server) throw new Error('the devserver is not started yet');
      return server;
    },
    /** A client signed in with `token`, its storages in memory, its host callbacks inert. */
    client(token: string, { offline = false, fetch }: ClientOptions = {}): GraphQLClientHandle {
      const session = new MemoryStorage();
      session.setItem('token', token);
      const handle = createGraphQLClient({
        settings: serverSettingsFrom({
          VITE_SERVER_ORIGIN: offline ? 'http://127.0.0.1:9' : this.server.url,
        }),
        storages: { session, local: new MemoryStorage() },
        ...(fetch ? { fetch } : {}),
        callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
      });
      handles.push(handle);
      return handle;
    },
  };
}
