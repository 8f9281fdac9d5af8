import { MAX_TIMER_MS, type Timers } from '../../src/sync/timers';

// A clock that only moves when the test moves it. Due callbacks run in time order; after each
// one the pending promise jobs (probes, fetches) get to settle before time moves on. As in a
// browser, a wait longer than a timer holds fires at once.
export class FakeTimers implements Timers {
  now = 0;
  #nextId = 1;
  readonly #due = new Map<number, { at: number; ms: number; callback: () => void }>();

  setTimeout = (callback: () => void, ms: number): unknown => {
    const id = this.#nextId++;
    const wait = ms > MAX_TIMER_MS ? 0 : ms;
    this.#due.set(id, { at: this.now + wait, ms, callback });
    return id;
  };

  clearTimeout = (handle: unknown): void => {
    this.#due.delete(handle as number);
  };

  /** Delays of the timers still waiting, as they were set. */
  pendingDelays(): number[] {
    return [...this.#due.values()].map((t) => t.ms).sort((a, b) => a - b);
  }

  /** How long until each waiting timer fires, soonest first. */
  pendingWaits(): number[] {
    return [...this.#due.values()].map((t) => t.at - this.now).sort((a, b) => a - b);
  }

  async advance(ms: number): Promise<void> {
    const target = this.now + ms;
    for (;;) {
      await settle();
      const next = [...this.#due.entries()].sort((a, b) => a[1].at - b[1].at)[0];
      if (!next || next[1].at > target) break;
      this.#due.delete(next[0]);
      this.now = next[1].at;
      next[1].callback();
    }
    this.now = target;
    await settle();
  }
}

/** Lets every queued promise job and I/O callback run. */
export async function settle(rounds = 5): Promise<void> {
  for (let i = 0; i < rounds; i++) await new Promise((resolve) => setImmediate(resolve));
}
