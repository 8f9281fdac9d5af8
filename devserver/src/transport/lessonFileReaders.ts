import { Worker, type ResourceLimits } from 'node:worker_threads';
import type { App } from '../appTypes.js';
import { WorkerPool } from '../workerPool.js';
import { workerStart } from '../workerStart.js';
import { readLessonLines, type FileReading, type LessonFileKind } from './lessonFileReading.js';
import type { ReadAnswer, ReadJob } from './lessonFileWorker.js';
import { QueuePerKey } from './queuePerKey.js';

// Uploaded lesson files are read on worker threads with a time and a memory limit: one school's
// hostile file (a zip bomb, a PDF that inflates to gigabytes) costs a worker, which is ended
// when over, and never stalls the main thread that answers every other school.

export interface ReadLimits {
  /** From the moment a worker takes the file to its answer. */
  timeMs: number;
  /** The worker's JavaScript heap; inflated data is capped apart (MAX_INFLATED_BYTES). */
  memoryMb: number;
}

/**
 * A real note reads in milliseconds; fifteen seconds leaves room for a busy two-core machine
 * and for a worker's start. The heap holds the text of at most 32 MB of inflated document
 * several times over (lines, HTML, weeks) with room to spare.
 */
export const READ_LIMITS: ReadLimits = { timeMs: 15_000, memoryMb: 256 };

/**
 * Two workers, started on the first upload and kept: a worker costs about 0.1 s to start from
 * the bundle and 0.3 to 0.5 s under tsx, while a reused one answers a normal note at once.
 * Two let one school's file be read while another's is stuck until its time limit.
 */
const POOL_SIZE = 2;

type Outcome = { reading: FileReading } | { failure: string };

interface Job {
  kind: LessonFileKind;
  bytes: Buffer;
  timeMs: number;
  hold?: Int32Array;
  onHeld: () => void;
  done: (outcome: Outcome) => void;
}

/** Workers with one memory limit, each reading one file at a time; files wait their turn. */
class ReaderPool extends WorkerPool<Job> {
  constructor(limits: ResourceLimits) {
    super(POOL_SIZE, () => {
      const { script, options } = workerStart(import.meta.url, 'lessonFileWorker');
      return new Worker(script, { ...options, resourceLimits: limits });
    });
  }

  read(job: Job): void {
    this.enqueue(job);
  }

  protected run(worker: Worker, job: Job, release: (healthy: boolean) => void): void {
    let settled = false;
    const finish = (outcome: Outcome, healthy: boolean) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      worker.off('message', onMessage);
      worker.off('error', onError);
      worker.off('exit', onExit);
      job.done(outcome);
      release(healthy);
    };
    const onMessage = (answer: ReadAnswer) => {
      if ('held' in answer) job.onHeld();
      else if ('reading' in answer) finish({ reading: answer.reading }, true);
      else finish({ failure: answer.failed }, true);
    };
    const onError = (err: Error & { code?: string }) =>
      finish(
        { failure: err.code === 'ERR_WORKER_OUT_OF_MEMORY' ? 'memory limit' : err.message },
        false,
      );
    const onExit = () => finish({ failure: 'the reader stopped' }, false);
    const timer = setTimeout(() => finish({ failure: 'time limit' }, false), job.timeMs);
    worker.on('message', onMessage);
    worker.on('error', onError);
    worker.on('exit', onExit);
    // A copy of only the file's bytes, handed over rather than cloned again.
    const bytes = new Uint8Array(job.bytes);
    const message: ReadJob = { kind: job.kind, bytes, hold: job.hold };
    worker.postMessage(message, [bytes.buffer]);
  }
}

const pools = new Map<number, ReaderPool>();

function poolFor(memoryMb: number): ReaderPool {
  let pool = pools.get(memoryMb);
  if (!pool) {
    pool = new ReaderPool({ maxOldGenerationSizeMb: memoryMb, stackSizeMb: 4 });
    pools.set(memoryMb, pool);
  }
  return pool;
}

/** What tests change about one server's readings (through the test-control API). */
interface ReadingControl {
  limits: ReadLimits;
  holding: boolean;
  /** Reads waiting in a worker, and the cells that release them. */
  held: Set<Int32Array>;
  reading: number;
  /** Each school's readings, one at a time. */
  schools: QueuePerKey;
}

const controls = new WeakMap<App, ReadingControl>();

function controlOf(app: App): ReadingControl {
  let control = controls.get(app);
  if (!control) {
    control = {
      limits: { ...READ_LIMITS },
      holding: false,
      held: new Set(),
      reading: 0,
      schools: new QueuePerKey(),
    };
    controls.set(app, control);
  }
  return control;
}

/**
 * The reading of an uploaded lesson file, made on a worker. A file that runs over a limit,
 * kills its worker or cannot be parsed reads as a file without text: never an error. A school's
 * files are read one at a time: eight large files sent at once take one worker (and one core)
 * in turn, leaving the others to the other schools and the main thread that answers them.
 */
export function readLessonFileAside(
  app: App,
  school: string,
  kind: LessonFileKind,
  bytes: Buffer,
): Promise<FileReading> {
  return controlOf(app).schools.run(school, () => readOnWorker(app, kind, bytes));
}

function readOnWorker(app: App, kind: LessonFileKind, bytes: Buffer): Promise<FileReading> {
  const control = controlOf(app);
  const hold = control.holding ? new Int32Array(new SharedArrayBuffer(4)) : undefined;
  control.reading++;
  return new Promise((resolve) => {
    poolFor(control.limits.memoryMb).read({
      kind,
      bytes,
      timeMs: control.limits.timeMs,
      hold,
      onHeld: () => {
        // Released meanwhile: let it go at once.
        if (hold && !control.holding) release(hold);
        else if (hold) control.held.add(hold);
      },
      done: (outcome) => {
        control.reading--;
        if (hold) control.held.delete(hold);
        if ('reading' in outcome) return resolve(outcome.reading);
        console.warn(`[devserver] a lesson-note file was not read: ${outcome.failure}`);
        resolve(readLessonLines([]));
      },
    });
  });
}

function release(cell: Int32Array): void {
  Atomics.store(cell, 0, 1);
  Atomics.notify(cell, 0);
}

const positive = (v: unknown, what: string): number | undefined => {
  if (v === undefined) return undefined;
  if (typeof v !== 'number' || !Number.isInteger(v) || v <= 0)
    throw new Error(`${what} is a whole number above 0.`);
  return v;
};

const stateOf = (control: ReadingControl) => ({
  reading: control.reading,
  queued: control.schools.waiting,
  held: control.held.size,
  holding: control.holding,
  timeLimitMs: control.limits.timeMs,
  memoryLimitMb: control.limits.memoryMb,
});

/**
 * Test control: hold the next reads in their worker until released, shorten the time limit or
 * lower the memory limit, and see how many reads are under way or held.
 */
export const lessonFileControlRoutes: Record<
  string,
  (app: App, body: Record<string, unknown>) => unknown
> = {
  'POST /file-reading': (app, body) => {
    const control = controlOf(app);
    const timeMs = positive(body.timeLimitMs, 'timeLimitMs');
    const memoryMb = positive(body.memoryLimitMb, 'memoryLimitMb');
    if (timeMs) control.limits.timeMs = timeMs;
    if (memoryMb) control.limits.memoryMb = memoryMb;
    if (body.hold !== undefined) control.holding = body.hold === true;
    return stateOf(control);
  },
  'POST /file-reading/release': (app) => {
    const control = controlOf(app);
    control.holding = false;
    for (const cell of control.held) release(cell);
    return stateOf(control);
  },
  'GET /file-reading': (app) => stateOf(controlOf(app)),
};
