// The page's one real-time connection to the socket server. It starts connecting as soon as it
// is created; the rest of the application reads its state and emits and listens on it directly.
import { io, type ManagerOptions, type Socket, type SocketOptions } from 'socket.io-client';
import { ListenerSet } from '../listenerSet';
import { buildServerSettings } from '../serverSettings';

export type SocketState = 'connected' | 'disconnected' | 'error' | 'reconnecting' | 'failed';

/** The server listens here rather than on the library's default "/socket.io". */
export const SOCKET_PATH = '/socket-io';
/** After this many failed attempts the socket waits for the page to come back online. */
export const SOCKET_RECONNECTION_ATTEMPTS = 5;

export type SocketFactory = (
  origin: string,
  options: Partial<ManagerOptions & SocketOptions>,
) => Socket;

export interface SocketClientOptions {
  readonly origin?: string;
  readonly factory?: SocketFactory;
  /** Extra options for the library (tests pick the transport or hold the first connection). */
  readonly options?: Partial<ManagerOptions & SocketOptions>;
}

export class SocketClient {
  readonly socket: Socket;
  readonly #listeners = new ListenerSet<SocketState>();
  #state: SocketState;

  constructor(socket: Socket) {
    this.socket = socket;
    this.#state = socket.connected ? 'connected' : 'disconnected';
    socket.on('connect', () => this.#set('connected'));
    socket.on('disconnect', () => this.#set('disconnected'));
    socket.on('connect_error', () => this.#set('error'));
    const manager = socket.io;
    manager.on('reconnect', () => this.#set('connected'));
    manager.on('reconnect_attempt', () => this.#set('reconnecting'));
    manager.on('reconnect_failed', () => this.#set('failed'));
  }

  get state(): SocketState {
    return this.#state;
  }

  get connected(): boolean {
    return this.socket.connected;
  }

  subscribe(listener: (state: SocketState) => void): () => void {
    return this.#listeners.subscribe(listener);
  }

  /** Connects again after the socket gave up or was dropped; a live socket is left alone. */
  connect(): void {
    if (!this.socket.connected) this.socket.connect();
  }

  close(): void {
    this.socket.close();
  }

  #set(state: SocketState): void {
    this.#state = state;
    this.#listeners.emit(state);
  }
}

export function createSocketClient({
  origin = buildServerSettings().socketOrigin,
  factory = io,
  options,
}: SocketClientOptions = {}): SocketClient {
  return new SocketClient(
    factory(origin, {
      path: SOCKET_PATH,
      withCredentials: true,
      reconnection: true,
      reconnectionAttempts: SOCKET_RECONNECTION_ATTEMPTS,
      ...options,
    }),
  );
}
