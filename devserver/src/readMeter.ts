import { AsyncLocalStorage } from 'node:async_hooks';

/** Records read while a piece of work runs, counted as the store hands them out. */
export class ReadMeter {
  rows = 0;
}

const current = new AsyncLocalStorage<ReadMeter>();

/** Runs `work` with its store reads counted on `meter` (nested meters count only their own). */
export function metered<T>(meter: ReadMeter, work: () => T): T {
  return current.run(meter, work);
}

/** Called by the store for every list it reads. */
export function countRead(rows: number): void {
  const meter = current.getStore();
  if (meter) meter.rows += rows;
}
