// @vitest-environment page
// A live screen's subscription against the local school server's socket.
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, render } from '@testing-library/react';
import WebSocket from 'ws';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { operationDocument } from '@/sync/operations/library';
import { RequestTrackersProvider } from '@/sync/requestTrackers';
import { serverSettingsFrom } from '@/sync/serverSettings';
import { Devserver } from '@test/support/devserverProcess';
import { MemoryStorage } from '@test/support/memoryStorage';
import { useLiveSubscription } from './useLiveSubscription';

let server: Devserver;
let handle: GraphQLClientHandle | null = null;
beforeAll(async () => {
  server = await Devserver.shared();
});
afterEach(async () => {
  cleanup();
  await handle?.dispose();
  handle = null;
  await server.reset();
});

function Notices({ school, seen }: { school: string; seen: unknown[] }) {
  const { error } = useLiveSubscription<{ storesChanged?: { stores?: string[] } }>(
    operationDocument('OnStoresChanged'),
    { variables: { school }, onData: ({ data }) => seen.push(data.data?.storesChanged?.stores) },
  );
  return <p>{error ? 'ended' : 'following'}</p>;
}

describe('a live subscription whose link ended', () => {
  it('is asked for again, and follows the server once it is let in', async () => {
    const { school } = await server.seed();
    const session = new MemoryStorage();
    handle = createGraphQLClient({
      settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
      storages: { session, local: new MemoryStorage() },
      webSocketImpl: WebSocket,
      currentPath: () => '/admin',
      callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
    });
    const seen: unknown[] = [];
    // Without a token the server ends the subscription with a refusal.
    const view = render(
      <ApolloProvider client={handle.client}>
        <RequestTrackersProvider
          trackers={{
            failedRequests: handle.failedRequests,
            saving: handle.saving,
            liveLink: handle.liveLink,
          }}
        >
          <Notices school={school.id} seen={seen} />
        </RequestTrackersProvider>
      </ApolloProvider>,
    );
    await vi.waitFor(() => expect(view.container.textContent).toBe('ended'), { timeout: 10_000 });

    session.setItem('token', school.token);
    await vi.waitFor(
      async () => {
        const { delivered } = await server.control<{ delivered: number }>('POST', '/publish', {
          channel: 'storesChanged',
          school: school.id,
          stores: ['exams'],
        });
        expect(delivered).toBeGreaterThan(0);
      },
      { timeout: 20_000, interval: 200 },
    );
    await vi.waitFor(() => expect(seen).toContainEqual(['exams']), { timeout: 10_000 });
    await act(async () => {});
    expect(view.container.textContent).toBe('following');
  });
});
