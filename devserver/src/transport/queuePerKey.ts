/**
 * Work taken one at a time per key, keys side by side: one school's uploads wait behind each
 * other, not in front of other schools'. A failed piece of work does not stop the queue.
 */
export class QueuePerKey {
  private readonly tails = new Map<string, Promise<unknown>>();
  private queued = 0;

  run<T>(key: string, work: () => Promise<T>): Promise<T> {
    const before = this.tails.get(key);
    if (before) this.queued++;
    const start = before ? before.then(() => void this.queued--) : Promise.resolve();
    const done = start.then(work);
    const tail = done.then(
      () => undefined,
      () => undefined,
    );
    this.tails.set(key, tail);
    // The last in a key's queue clears it once done, so finished keys are not kept.
    void tail.then(() => {
      if (this.tails.get(key) === tail) this.tails.delete(key);
    });
    return done;
  }

  /** Pieces of work waiting behind another of their key. */
  get waiting(): number {
    return this.queued;
  }
}
