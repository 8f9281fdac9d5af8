// The timer functions a component uses, passed in so tests can drive time themselves.
export interface Timers {
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export const browserTimers: Timers = {
  setTimeout: (callback, ms) => globalThis.setTimeout(callback, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** The longest wait a browser timer holds: a longer one fires at once. */
export const MAX_TIMER_MS = 2_147_483_647;

/**
 * One pending wait of any length: a wait longer than a timer holds is made of capped parts,
 * so it never fires early.
 */
export class LongTimeout {
  #handle: unknown = null;

  constructor(private readonly timers: Timers) {}

  get pending(): boolean {
    return this.#handle !== null;
  }

  /** Replaces any pending wait. */
  set(callback: () => void, ms: number): void {
    this.cancel();
    this.#wait(callback, ms);
  }

  cancel(): void {
    if (this.#handle !== null) this.timers.clearTimeout(this.#handle);
    this.#handle = null;
  }

  #wait(callback: () => void, ms: number): void {
    const part = Math.min(ms, MAX_TIMER_MS);
    this.#handle = this.timers.setTimeout(() => {
      this.#handle = null;
      if (ms > part) this.#wait(callback, ms - part);
      else callback();
    }, part);
  }
}
