// The server's clock relative to ours, from the `date` header of every HTTP answer. Small
// differences (under two minutes) are noise from the header's one-second resolution and the
// request's own time on the wire, so they count as none.

export const SKEW_TOLERANCE_MS = 120_000;

export class ServerClock {
  #skewMs = 0;

  /** Milliseconds to add to the local clock to get the server's time. */
  get skewMs(): number {
    return this.#skewMs;
  }

  /** Unparseable or missing headers leave the skew as it was. */
  update(dateHeader: string | null | undefined, localNowMs: number): void {
    if (!dateHeader) return;
    const serverMs = Date.parse(dateHeader);
    if (Number.isNaN(serverMs)) return;
    const skew = serverMs - localNowMs;
    this.#skewMs = Math.abs(skew) < SKEW_TOLERANCE_MS ? 0 : skew;
  }
}
