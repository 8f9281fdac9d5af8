// Test wiring for the sync engine in Node: the shared wiring (engineClient.ts) with `ws` for the
// GraphQL client's subscription socket, as Node has no WebSocket of the page's kind.

import WebSocket from 'ws';
import {
  openEngineClient as openWith,
  type ClientOptions,
  type EngineClient,
} from './engineClient';

export type { ClientOptions, EngineClient } from './engineClient';

export function openEngineClient(options: ClientOptions): Promise<EngineClient> {
  return openWith({ webSocketImpl: WebSocket, ...options });
}
