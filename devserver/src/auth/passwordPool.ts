import { availableParallelism } from 'node:os';
import { Worker } from 'node:worker_threads';
import { WorkerPool } from '../workerPool.js';
import { workerStart } from '../workerStart.js';
import type { DeriveAnswer, DeriveJob } from './passwordWorker.js';

// Password keys are derived on worker threads, as many as the machine has cores but one: a
// school's computers signing in at once each cost a full-cost key, and Node's own pool for
// asynchronous crypto has four threads, shared with file access. The core left over keeps the
// main thread answering everything else meanwhile.

/** Workers the pool starts at most: the machine's cores but one, at least one. */
export const PASSWORD_WORKERS = Math.max(1, availableParallelism() - 1);

interface Waiting {
  job: DeriveJob;
  resolve: (key: Buffer) => void;
  reject: (err: Error) => void;
}

/** Password workers; each derives one key at a time, the rest wait in turn. */
class PasswordPool extends WorkerPool<Waiting> {
  constructor(size: number) {
    super(size, () => {
      const { script, options } = workerStart(import.meta.url, 'passwordWorker');
      return new Worker(script, options);
    });
  }

  derive(job: DeriveJob): Promise<Buffer> {
    return new Promise((resolve, reject) => this.enqueue({ job, resolve, reject }));
  }

  protected run(worker: Worker, waiting: Waiting, release: (healthy: boolean) => void): void {
    let settled = false;
    const finish = (answer: DeriveAnswer, healthy: boolean) => {
      if (settled) return;
      settled = true;
      worker.off('message', onMessage);
      worker.off('error', onError);
      worker.off('exit', onExit);
      if ('key' in answer) {
        const { key } = answer;
        waiting.resolve(Buffer.from(key.buffer, key.byteOffset, key.byteLength));
      } else waiting.reject(new Error(answer.failed));
      release(healthy);
    };
    const onMessage = (answer: DeriveAnswer) => finish(answer, true);
    const onError = (err: Error) => finish({ failed: err.message }, false);
    const onExit = () => finish({ failed: 'the password worker stopped' }, false);
    worker.on('message', onMessage);
    worker.on('error', onError);
    worker.on('exit', onExit);
    worker.postMessage(waiting.job);
  }
}

const pool = new PasswordPool(PASSWORD_WORKERS);

/** The scrypt key of the job, derived on one of the pool's workers. */
export function deriveOnWorker(job: DeriveJob): Promise<Buffer> {
  return pool.derive(job);
}

/** Workers the pool has started and that still run (for tests). */
export function passwordWorkersRunning(): number {
  return pool.workers;
}
