// Socket clients for tests against the local school server, closed after each test.
import { createSocketClient, type SocketClient, type SocketState } from '../../src/sync/socket';

const open: SocketClient[] = [];

export function socketTo(origin: string): SocketClient {
  const client = createSocketClient({
    origin,
    // Short waits between attempts keep the give-up path quick; the attempt count stays.
    options: { transports: ['websocket'], reconnectionDelay: 20, reconnectionDelayMax: 40 },
  });
  open.push(client);
  return client;
}

export function closeSockets(): void {
  for (const client of open.splice(0)) client.close();
}

/** Every state the client reports from now on. */
export function statesOf(client: SocketClient): SocketState[] {
  const seen: SocketState[] = [];
  client.subscribe((s) => seen.push(s));
  return seen;
}

/** A client that never connects, for screens that only need one to be there. */
export function idleSocket(): SocketClient {
  const client = createSocketClient({
    origin: 'http://127.0.0.1:9',
    options: { autoConnect: false, reconnection: false },
  });
  open.push(client);
  return client;
}
