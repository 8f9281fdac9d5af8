// A request that never reached the server. The browser's own text for it ("Load failed",
// "Failed to fetch") is the engine's, not the user's; the connection banner says the rest.

export const NO_CONNECTION_TEXT = "No connection. Try again when you're online.";

/** Still a `TypeError`, as the browser's own failure is, so callers that test for one still do. */
export class ServerUnreachable extends TypeError {
  constructor(readonly original: unknown) {
    super(NO_CONNECTION_TEXT);
    this.name = 'ServerUnreachable';
  }
}
