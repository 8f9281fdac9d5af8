/* eslint-disable @typescript-eslint/no-explicit-any -- server messages are checked as loose JSON */
import { vi, expect } from 'vitest';
import WebSocket from 'ws';
import type { Client } from './harness.js';

/**
 * One graphql-transport-ws subscription from the application's origin, collecting every message
 * it is sent; resolved once the server has answered a ping sent after the subscription, so the
 * subscription has been taken in (or refused) by then.
 */
export async function listen(
  client: Client,
  token: string,
  query: string,
  variables: Record<string, unknown> = {},
) {
  const ws = new WebSocket(client.url.replace(/^http/, 'ws') + '/graphql', 'graphql-transport-ws', {
    headers: { origin: 'tvh://localhost' },
  });
  const messages: any[] = [];
  ws.on('message', (raw) => messages.push(JSON.parse(String(raw))));
  const closed = new Promise<number>((resolve) => ws.once('close', (code) => resolve(code)));
  await new Promise((resolve, reject) => {
    ws.once('open', resolve);
    ws.once('error', reject);
  });
  ws.send(
    JSON.stringify({ type: 'connection_init', payload: { authorization: `Bearer ${token}` } }),
  );
  ws.send(JSON.stringify({ id: 's', type: 'subscribe', payload: { query, variables } }));
  ws.send(JSON.stringify({ type: 'ping' }));
  await vi.waitFor(() => expect(messages.some((m) => m.type === 'pong')).toBe(true), {
    timeout: 10_000,
  });
  return { messages, closed, close: () => ws.close() };
}
