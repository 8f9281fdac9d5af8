// The subscription socket's connections, told to whoever listens: each connection after the
// first is a return after a break, and the server's store notices sent during the break are lost.

export type LiveLinkListener = (connection: number) => void;

export class LiveLink {
  private connections = 0;
  private readonly listeners = new Set<LiveLinkListener>();

  /** The socket has connected (the first time, or again after a break). */
  connected(): void {
    this.connections += 1;
    for (const listener of [...this.listeners]) listener(this.connections);
  }

  /** Calls `listener` with the running count at each connection; returns the undo. */
  onConnected(listener: LiveLinkListener): () => void {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  }
}
