// The server's clock relative to ours, from the `date` header of every HTTP answer.
import { clockOffset } from '../db/clockOffset';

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
    this.#skewMs = clockOffset(serverMs, localNowMs);
  }
}
