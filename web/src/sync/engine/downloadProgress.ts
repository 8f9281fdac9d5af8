// How far each store's download has come while the server still has more to send: a download
// may take several passes (each stops at the page cap), and the status says how much has
// arrived over all of them until the server says there is no more.

export interface DownloadUnderWay {
  store: string;
  /** Records received so far, over every pass of this download. */
  arrived: number;
}

/** How a store's pass ended, as far as its download goes. */
export type PassEnd = 'more' | 'done' | 'cut';

export class DownloadProgress {
  /** Records the download's finished passes brought. */
  private readonly before = new Map<string, number>();
  /** Records brought so far, the running pass's included. */
  private readonly arrived = new Map<string, number>();

  /** A pulled page has landed: `total` counts the pass's records so far. */
  page(store: string, total: number, hasMore: boolean): void {
    if (hasMore) this.arrived.set(store, (this.before.get(store) ?? 0) + total);
    else this.forget(store);
  }

  /**
   * The store's pass is over. `more`: it stopped at the page cap and the next pass goes on
   * from there. `cut`: offline or stopped; the cursor stays where the last finished pass left
   * it, so what this pass brought comes again. `done`: the server had no more, or the pass
   * failed and the download is no longer under way.
   */
  passEnded(store: string, end: PassEnd): void {
    if (end === 'more') {
      this.before.set(store, this.arrived.get(store) ?? 0);
      return;
    }
    const before = this.before.get(store);
    if (end === 'cut' && before) this.arrived.set(store, before);
    else this.forget(store);
  }

  /** The first store, in the order downloads began, whose server has more to send. */
  underWay(): DownloadUnderWay | null {
    for (const [store, arrived] of this.arrived) return { store, arrived };
    return null;
  }

  private forget(store: string): void {
    this.before.delete(store);
    this.arrived.delete(store);
  }
}
