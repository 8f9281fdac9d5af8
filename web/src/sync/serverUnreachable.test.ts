import { gql } from '@apollo/client';
import { expect, it } from 'vitest';
import WebSocket from 'ws';
import { MemoryStorage } from '../../test/support/memoryStorage';
import { createGraphQLClient } from './graphqlClient';
import { serverSettingsFrom } from './serverSettings';
import { NO_CONNECTION_TEXT } from './serverUnreachable';

const QUERY = gql`
  query MySchoolJoinCode {
    mySchoolJoinCode
  }
`;

function clientWith(fetchImpl: typeof fetch) {
  return createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: 'http://127.0.0.1:9' }),
    storages: { session: new MemoryStorage(), local: new MemoryStorage() },
    fetch: fetchImpl,
    webSocketImpl: WebSocket,
    callbacks: {
      stopTokenRefresh: () => undefined,
      alert: () => undefined,
      navigate: () => undefined,
    },
  });
}

it.each(['Load failed', 'Failed to fetch'])(
  'a request lost with "%s" fails with the connection sentence, still a TypeError',
  async (browserText) => {
    const handle = clientWith(async () => Promise.reject(new TypeError(browserText)));
    const failure = await handle.client.query({ query: QUERY, fetchPolicy: 'no-cache' }).then(
      () => null,
      (error: { message: string; networkError?: unknown }) => error,
    );
    await handle.dispose();
    expect(failure?.message).toBe(NO_CONNECTION_TEXT);
    expect(failure?.networkError).toBeInstanceOf(TypeError);
  },
);

it('a request the server answered keeps its own failure', async () => {
  const handle = clientWith(async () => new Response('down for repairs', { status: 503 }));
  const failure = await handle.client.query({ query: QUERY, fetchPolicy: 'no-cache' }).then(
    () => null,
    (error: { message: string }) => error,
  );
  await handle.dispose();
  expect(failure?.message).not.toBe(NO_CONNECTION_TEXT);
  expect(failure?.message).toMatch(/503|status|parse|JSON/i);
});
