import { performance } from 'node:perf_hooks';

// One run at a time of each piece of work (a job for one school): fifty presses of "Generate &
// email" must send one report, not fifty. A press that comes while a run is under way joins it
// and gets its answer. So does a press that was already waiting when a run started: the server
// answers a school's requests one after another, so presses sent together would otherwise each
// find the run before theirs finished and start their own; a run begun after the press was made
// answers it as a run of its own would.

/** The moment a request was made, on the clock `OnceAtATime` compares with (monotonic). */
export const requestMoment = (): number => performance.now();

interface Run {
  startedAt: number;
  answer: Promise<unknown>;
}

export class OnceAtATime {
  private readonly running = new Map<string, Run>();
  /** The last finished run of each key, for the presses that were waiting while it ran. */
  private readonly finished = new Map<string, Run>();
  /** Test control: new runs wait at their start until released, as a long run would take. */
  private holding = false;
  private readonly held = new Set<() => void>();
  /** Presses answered by a run under way, for tests to see them joined. */
  private joins = 0;

  constructor(private readonly now: () => number = requestMoment) {}

  /**
   * The answer of `work` for `key`: the run under way, else the last run if it started after
   * `askedAt` (the moment the request was made), else a new run.
   */
  run<T>(key: string, askedAt: number, work: () => T | Promise<T>): Promise<T> {
    const under = this.running.get(key);
    if (under) {
      this.joins++;
      return under.answer as Promise<T>;
    }
    const last = this.finished.get(key);
    if (last && last.startedAt >= askedAt) return last.answer as Promise<T>;
    const start = this.holding
      ? new Promise<void>((release) => this.held.add(release))
      : Promise.resolve();
    const run: Run = { startedAt: this.now(), answer: start.then(work) };
    this.running.set(key, run);
    const settle = () => {
      this.running.delete(key);
      this.finished.set(key, run);
    };
    run.answer.then(settle, settle);
    return run.answer as Promise<T>;
  }

  /** Test control: hold new runs at their start (true), or let every held run go (false). */
  hold(on: boolean): void {
    this.holding = on;
    if (on) return;
    for (const release of this.held) release();
    this.held.clear();
  }

  get state() {
    return { holding: this.holding, held: this.held.size, joins: this.joins };
  }
}
