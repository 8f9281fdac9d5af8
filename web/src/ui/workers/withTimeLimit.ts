// User files are read off the page's thread, and a reading that runs too long is given up: a
// crafted or enormous file must not hold the page. The worker is ended, not just forgotten.
import { browserTimers, type Timers } from '../../sync/timers';

/** How long a reader of one user file may run. */
export const READ_TIME_LIMIT_MS = 60_000;

export class TimeLimitError extends Error {}

/**
 * The job's answer, or a `TimeLimitError` with `message` once `limitMs` has passed; `stop` is
 * called then, to end the work that is still running.
 */
export function withTimeLimit<T>(
  job: Promise<T>,
  {
    limitMs,
    message,
    stop,
    timers = browserTimers,
  }: {
    limitMs: number;
    message: string;
    stop?: () => void;
    timers?: Timers;
  },
): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const handle = timers.setTimeout(() => {
      stop?.();
      reject(new TimeLimitError(message));
    }, limitMs);
    job.then(
      (value) => {
        timers.clearTimeout(handle);
        resolve(value);
      },
      (err: unknown) => {
        timers.clearTimeout(handle);
        reject(err instanceof Error ? err : new Error(String(err)));
      },
    );
  });
}

interface WorkerAnswer<T> {
  ok: boolean;
  value?: T;
  message?: string;
}

/**
 * Posts `input` to a new worker and waits for its one answer ({ok, value} or {ok: false,
 * message}) within the time limit; the worker is ended either way.
 */
export function runWorkerOnce<I, T>(
  makeWorker: () => Worker,
  input: I,
  options: { limitMs: number; message: string; timers?: Timers },
): Promise<T> {
  const worker = makeWorker();
  const job = new Promise<T>((resolve, reject) => {
    worker.onmessage = (event: MessageEvent<WorkerAnswer<T>>) => {
      if (event.data?.ok) resolve(event.data.value as T);
      else reject(new Error(event.data?.message || options.message));
    };
    worker.onerror = (event) => {
      event.preventDefault?.();
      reject(new Error(options.message));
    };
    worker.postMessage(input);
  });
  const stop = () => worker.terminate();
  return withTimeLimit(job, { ...options, stop }).finally(stop);
}
