// The envelopes of a batch of records, sealed a slice at a time a little ahead of the writes
// that use them. A page write sends a statement and seals the next rows while the host runs
// it, so the sealing (the page's own thread) and SQLite (the host's) overlap instead of taking
// turns.
import { sealTexts, type EnvelopeColumns } from './crypto/envelope';
import type { DbRecord } from './rowMapping';

/** Records per Web Crypto batch: enough that the calls of one batch share the cipher threads'
 *  wake-ups, few enough that the first statement of a write waits only a few milliseconds. */
const SLICE = 64;

export class SealStream {
  private readonly slices: Promise<EnvelopeColumns[]>[] = [];
  /** Records whose sealing has started, and records handed out. */
  private started = 0;
  private taken = 0;

  /**
   * Starts sealing the first `ahead` records at once.
   * @param ahead records sealed beyond those handed out so far
   */
  constructor(
    readonly kek: CryptoKey,
    readonly version: number,
    private readonly table: string,
    private readonly records: readonly DbRecord[],
    private readonly ahead: number,
  ) {
    this.fill();
  }

  /** The envelopes of the next `count` records, in order; more are started behind them. */
  async take(count: number): Promise<EnvelopeColumns[]> {
    const from = this.taken;
    this.taken += count;
    this.fill();
    const slices = await Promise.all(
      this.slices.slice(Math.floor(from / SLICE), Math.ceil(this.taken / SLICE)),
    );
    const skip = from % SLICE;
    return slices.flat().slice(skip, skip + count);
  }

  private fill(): void {
    const until = Math.min(this.records.length, this.taken + this.ahead);
    while (this.started < until) {
      const end = Math.min(this.started + SLICE, this.records.length);
      const slice = sealTexts(
        this.kek,
        this.version,
        this.records.slice(this.started, end).map((r) => ({
          aadPrefix: `${this.table}:${String(r.id)}`,
          plaintext: JSON.stringify(r),
        })),
      );
      // A failure is met where the envelopes are taken; a write that fails before then drops
      // the rest unread.
      slice.catch(() => undefined);
      this.slices.push(slice);
      this.started = end;
    }
  }
}
