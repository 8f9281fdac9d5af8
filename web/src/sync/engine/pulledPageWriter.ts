// Writes the pages of a pull while the next ones are fetched and merged. One write is under way
// at a time; the pages that arrive meanwhile wait and go together in the next one, so a fast
// server is not kept waiting by one transaction per page, and a slow one still sees each page
// written as soon as it can be.

import type { SyncRecord } from './types';

export interface PulledPage {
  /** Ids the server deleted. */
  deletions: string[];
  /** Server copies that replace the local records. */
  writes: SyncRecord[];
  /** Runs once the page is written (or found unwritable and skipped). */
  written?: () => void;
}

/** Applies merged pages; answers what it had to leave out of the writes. */
export type ApplyPages<Left> = (
  deletions: string[],
  writes: SyncRecord[],
) => Promise<readonly Left[]>;

/**
 * The net effect of consecutive pages, as they would leave the store one after another: every
 * deletion (a record deleted and pulled again is deleted first, then written), and each record's
 * last copy unless a later page deleted it.
 */
export function mergePages(pages: readonly PulledPage[]): {
  deletions: string[];
  writes: SyncRecord[];
} {
  const deletions = new Set<string>();
  const writes = new Map<string, SyncRecord>();
  for (const page of pages) {
    for (const id of page.deletions) {
      deletions.add(id);
      writes.delete(id);
    }
    for (const record of page.writes) {
      const id = String(record.id);
      writes.delete(id);
      writes.set(id, record);
    }
  }
  return { deletions: [...deletions], writes: [...writes.values()] };
}

export class PulledPageWriter<Left> {
  private readonly waiting: PulledPage[] = [];
  /** Set and cleared in step with the run, even one that ends without waiting for anything. */
  private busy = false;
  private running: Promise<void> = Promise.resolve();
  /** The write under way. */
  private current: Promise<unknown> | null = null;
  private failure: { error: unknown } | null = null;
  private readonly left: Left[] = [];

  /**
   * @param apply writes one merged batch
   * @param batchRecords records per write, as far as whole pages allow
   * @param backlogRecords the backlog at which `room` waits; by default one batch
   */
  constructor(
    private readonly apply: ApplyPages<Left>,
    private readonly batchRecords: number,
    private readonly backlogRecords = batchRecords,
  ) {}

  /** Whether a write failed: no later page is written, and `drain` throws its error. */
  get failed(): boolean {
    return this.failure !== null;
  }

  add(page: PulledPage): void {
    if (this.failure) return;
    this.waiting.push(page);
    if (!this.busy) {
      this.busy = true;
      this.running = this.run();
    }
  }

  /** Waits while a full backlog is already waiting for the write under way. */
  async room(): Promise<void> {
    while (this.current && !this.failure && this.backlog() >= this.backlogRecords) {
      await this.current.catch(() => undefined);
    }
  }

  /**
   * Waits until every page added is written, and answers what the writes left out so far;
   * throws the error of a failed write.
   */
  async drain(): Promise<Left[]> {
    while (this.busy) await this.running;
    if (this.failure) throw this.failure.error;
    return [...this.left];
  }

  private backlog(): number {
    let n = 0;
    for (const page of this.waiting) n += page.deletions.length + page.writes.length;
    return n;
  }

  private take(): PulledPage[] {
    const batch: PulledPage[] = [];
    let n = 0;
    while (this.waiting.length > 0 && (batch.length === 0 || n < this.batchRecords)) {
      const page = this.waiting.shift()!;
      n += page.deletions.length + page.writes.length;
      batch.push(page);
    }
    return batch;
  }

  private async run(): Promise<void> {
    try {
      while (this.waiting.length > 0) {
        const batch = this.take();
        const { deletions, writes } = mergePages(batch);
        if (deletions.length > 0 || writes.length > 0) {
          const write = this.apply(deletions, writes);
          this.current = write;
          this.left.push(...(await write));
        }
        for (const page of batch) page.written?.();
      }
    } catch (err) {
      this.failure = { error: err };
      this.waiting.length = 0;
    } finally {
      this.current = null;
      this.busy = false;
    }
  }
}
