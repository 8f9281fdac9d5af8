import type { Worker } from 'node:worker_threads';

/**
 * Worker threads started on demand up to a number and kept, each running one job at a time;
 * jobs wait their turn. A subclass says how a job runs on a worker, and calls `release` once
 * the worker is free again (healthy) or is to be ended (not).
 */
export abstract class WorkerPool<Job> {
  private readonly live = new Set<Worker>();
  private idle: Worker[] = [];
  private readonly queue: Job[] = [];

  constructor(
    private readonly size: number,
    private readonly start: () => Worker,
  ) {}

  /** Workers started so far and still running. */
  get workers(): number {
    return this.live.size;
  }

  protected enqueue(job: Job): void {
    this.queue.push(job);
    this.next();
  }

  protected abstract run(worker: Worker, job: Job, release: (healthy: boolean) => void): void;

  private next(): void {
    while (this.queue.length) {
      const worker = this.idle.pop() ?? (this.live.size < this.size ? this.spawn() : null);
      if (!worker) return;
      let released = false;
      this.run(worker, this.queue.shift()!, (healthy) => {
        if (released) return;
        released = true;
        if (healthy) this.idle.push(worker);
        else void worker.terminate();
        this.next();
      });
    }
  }

  private spawn(): Worker {
    const worker = this.start();
    // Idle workers never keep the process alive.
    worker.unref();
    this.live.add(worker);
    worker.on('error', () => {});
    worker.once('exit', () => {
      this.live.delete(worker);
      this.idle = this.idle.filter((w) => w !== worker);
      this.next();
    });
    return worker;
  }
}
