import type { RecordData } from '../records.js';

/**
 * What a notice knows a store's change was: the records written, as saved, or null when it cannot say
 * (a change made outside a request, one with more writes than are kept, or a notice sent for a
 * store whose records were not written by the same request): then every computer that pulls
 * the store is told.
 */
export type StoreChange = readonly RecordData[] | null;

/** Writes kept per store for one notice; past this the change counts as unknown. */
export const MAX_KEPT_WRITES = 500;

/** How long a school's notices gather before they go out as one. */
export const NOTICE_WINDOW_MS = 50;

/** The stores of a school that changed in one window, each with what was written to it. */
export class StoresChanged {
  constructor(
    readonly school: string,
    readonly changes: ReadonlyMap<string, StoreChange>,
  ) {}

  /** Every store named, as the notice's subscribers who may see all of them read it. */
  get stores(): string[] {
    return [...this.changes.keys()];
  }
}

/** Runs `send` once the window has passed (tests put in their own, to send when they choose). */
export type NoticeTimer = (send: () => void) => void;

export const windowTimer: NoticeTimer = (send) => {
  // A notice still waiting keeps no stopping server alive.
  setTimeout(send, NOTICE_WINDOW_MS).unref();
};

/** Joins two changes of one store: unknown stays unknown, and too many writes become unknown. */
function joined(a: StoreChange | undefined, b: StoreChange): StoreChange {
  if (a === undefined) return b;
  if (a === null || b === null || a.length + b.length > MAX_KEPT_WRITES) return null;
  return [...a, ...b];
}

/**
 * Gathers a school's store-change notices for a short window and sends them as one: a burst of
 * pushes from a school's computers then asks each computer to pull once, not once per push.
 */
export class NoticeBatch {
  private readonly pending = new Map<string, Map<string, StoreChange>>();
  timer: NoticeTimer = windowTimer;

  constructor(private readonly send: (notice: StoresChanged) => void) {}

  add(school: string, changes: ReadonlyMap<string, StoreChange>): void {
    let waiting = this.pending.get(school);
    if (!waiting) {
      this.pending.set(school, (waiting = new Map()));
      this.timer(() => this.flush(school));
    }
    for (const [store, change] of changes) waiting.set(store, joined(waiting.get(store), change));
  }

  /** Sends what every school has gathered now, without waiting for the window. */
  flushAll(): void {
    for (const school of [...this.pending.keys()]) this.flush(school);
  }

  /** Sends what a school has gathered (the window's end; tests may call it sooner). */
  flush(school: string): void {
    const waiting = this.pending.get(school);
    if (!waiting) return;
    this.pending.delete(school);
    this.send(new StoresChanged(school, waiting));
  }
}
