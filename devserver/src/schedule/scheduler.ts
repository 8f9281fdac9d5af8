import type { App } from '../appTypes.js';
import { serverNow } from '../ops/platform/serverClock.js';
import { schoolZoneOf } from '../ops/platform/schoolClock.js';
import { latestDuePeriod, periodKeyOf, type DueTime, type JobPeriod } from './periods.js';
import { OnceAtATime, requestMoment } from './onceAtATime.js';

// The server's one clock for the work a school expects done without asking: the morning checks,
// the monthly report. Each job says when it falls due in a school (from the school's settings)
// and what one run does. Every run of a period is written into `job_runs` under a unique key
// (job, school, period) before it starts, so a period never runs twice, a restart does not
// repeat it, and a server that was down runs the latest period it missed when it comes back.
// Time is the server's own clock (serverClock), which test control can move, read on each
// school's clock (its time zone) for its days, weeks and months.

export type { DueTime, JobPeriod } from './periods.js';

export interface ScheduledJob<Result = unknown> {
  /** Unique among the registered jobs; the key of its runs in `job_runs`. */
  name: string;
  period: JobPeriod;
  /**
   * When a period's run falls due in this school; null while the school has the job off. A
   * continuous job only says whether it is on (any due time).
   */
  dueTime(app: App, schoolId: string): DueTime | null;
  /** One run; what it returns (what it found) is kept with the run. */
  run(app: App, schoolId: string, periodKey: string, now: Date): Result | Promise<Result>;
}

export interface JobRun {
  job: string;
  school: string;
  period: string;
  status: 'DONE' | 'FAILED';
  result: unknown;
  error: string | null;
}

/** A failed period is tried again on later ticks, this many times in all. */
export const MAX_ATTEMPTS = 3;
const MINUTE_MS = 60_000;

interface SchedulerOptions {
  /** How often the scheduler looks for due work. */
  everyMs?: number;
  /** The clock; the server's own by default. */
  now?: () => Date;
}

export class Scheduler {
  private readonly jobs = new Map<string, ScheduledJob>();
  private timer: ReturnType<typeof setInterval> | null = null;
  private running: Promise<JobRun[]> | null = null;
  /** One run at a time of each job for each school (onceAtATime.ts). */
  readonly runs = new OnceAtATime();
  private readonly everyMs: number;
  private readonly now: () => Date;

  constructor(
    private readonly app: App,
    opts: SchedulerOptions = {},
  ) {
    this.everyMs = opts.everyMs ?? MINUTE_MS;
    this.now = opts.now ?? (() => serverNow(app));
    // A run that was under way when the process stopped did not finish: it counts as a failed
    // attempt, so a later tick tries it again.
    app.db
      .prepare(
        "UPDATE job_runs SET status = 'FAILED', error = 'The server stopped during the run.' WHERE status = 'RUNNING'",
      )
      .run();
  }

  register(job: ScheduledJob): void {
    if (this.jobs.has(job.name))
      throw new Error(`A job called "${job.name}" is registered already.`);
    this.jobs.set(job.name, job);
  }

  jobNames(): string[] {
    return [...this.jobs.keys()];
  }

  /** Looks for due work now and then every `everyMs`; the timer never keeps the process alive. */
  start(): void {
    if (this.timer) return;
    this.timer = setInterval(() => void this.tick(), this.everyMs);
    this.timer.unref();
    void this.tick();
  }

  stop(): void {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
  }

  /**
   * Runs, for every school and job, the latest period whose due time has passed if it has not
   * run yet. A tick asked for while one is under way shares it rather than racing it.
   */
  tick(): Promise<JobRun[]> {
    if (!this.running)
      this.running = this.runDue().finally(() => {
        this.running = null;
      });
    return this.running;
  }

  private async runDue(): Promise<JobRun[]> {
    const done: JobRun[] = [];
    const now = this.now();
    for (const school of this.schoolIds())
      for (const job of this.jobs.values()) {
        if (!this.hasDueWork(job, school, now)) continue;
        // A "run now" of the job under way for the school stands for this look; a period it
        // did not run is run at the next one.
        const run = await this.once(job.name, school, requestMoment(), () =>
          this.runIfDue(job, school, now),
        ).catch(() => null);
        if (run) done.push(run);
      }
    return done;
  }

  /** Whether the job has work due in the school (a period not run, or failed with tries left). */
  private hasDueWork(job: ScheduledJob, school: string, now: Date): boolean {
    if (job.period === 'continuous') return !!job.dueTime(this.app, school);
    const period = this.duePeriod(job, school, now);
    const run = period ? this.runOf(job.name, school, period) : null;
    return !!period && (!run || (run.status === 'FAILED' && Number(run.attempts) < MAX_ATTEMPTS));
  }

  private async runIfDue(job: ScheduledJob, school: string, now: Date): Promise<JobRun | null> {
    if (job.period === 'continuous')
      return job.dueTime(this.app, school) ? this.runUnrecorded(job, school, now) : null;
    const period = this.duePeriod(job, school, now);
    if (!period || !this.claim(job.name, school, period, now)) return null;
    const run = await this.runClaimed(job, school, period, now);
    if (run.status === 'FAILED')
      console.error(`[devserver] ${job.name} for school ${school} failed: ${run.error}`);
    return run;
  }

  /**
   * Runs `work` as the job's one run for the school: a run asked for while another is under
   * way, or by a request made before that run started, gets that run's answer (onceAtATime.ts).
   */
  once<T>(jobName: string, schoolId: string, askedAt: number, work: () => T | Promise<T>) {
    return this.runs.run(`${jobName}\u0000${schoolId}`, askedAt, work);
  }

  /**
   * Runs a job for a school at once (a "check now"). When the school's current period has fallen
   * due and not run yet, this is that period's run and is recorded as such, so the scheduler does
   * not repeat it a minute later; otherwise it is an extra run and the scheduled one still
   * happens at its time, since the records may change in between. A failure is thrown. Presses
   * made together share one run (`once`); `askedAt` is when the request was made.
   */
  async runNow<Result = unknown>(
    jobName: string,
    schoolId: string,
    askedAt = requestMoment(),
  ): Promise<Result> {
    const job = this.jobs.get(jobName);
    if (!job) throw new Error(`There is no job called "${jobName}".`);
    const atOnce = (): Promise<JobRun | null> => this.runAtOnce(job, schoolId);
    // A look of the scheduler's that found its period run already answers no press.
    const run =
      (await this.once(job.name, schoolId, askedAt, atOnce)) ??
      (await this.once(job.name, schoolId, requestMoment(), atOnce));
    if (run?.status === 'FAILED') throw new Error(run.error ?? 'The run failed.');
    return run?.result as Result;
  }

  /** A run asked for now: the due period's, else an extra one (whose failure is thrown). */
  private async runAtOnce(job: ScheduledJob, schoolId: string): Promise<JobRun> {
    const now = this.now();
    const period = job.period === 'continuous' ? null : this.duePeriod(job, schoolId, now);
    if (period && this.claim(job.name, schoolId, period, now))
      return this.runClaimed(job, schoolId, period, now);
    const extraPeriod = period ?? periodKeyOf(job.period, now, schoolZoneOf(this.app, schoolId));
    const result = await job.run(this.app, schoolId, extraPeriod, now);
    return {
      job: job.name,
      school: schoolId,
      period: extraPeriod,
      status: 'DONE',
      result,
      error: null,
    };
  }

  /** The recorded run of a period, if any. */
  runOf(jobName: string, schoolId: string, period: string) {
    return (
      (this.app.db
        .prepare('SELECT * FROM job_runs WHERE job = ? AND school = ? AND period = ?')
        .get(jobName, schoolId, period) as Record<string, unknown> | undefined) ?? null
    );
  }

  /** A continuous job's run: nothing to record, a failure only logged (the next look retries). */
  private async runUnrecorded(job: ScheduledJob, school: string, now: Date): Promise<JobRun> {
    const period = periodKeyOf(job.period, now);
    try {
      const result = await job.run(this.app, school, period, now);
      return { job: job.name, school, period, status: 'DONE', result, error: null };
    } catch (err) {
      const error = err instanceof Error ? err.message : String(err);
      console.error(`[devserver] ${job.name} for school ${school} failed: ${error}`);
      return { job: job.name, school, period, status: 'FAILED', result: null, error };
    }
  }

  private schoolIds(): string[] {
    return this.app.records
      .list('schools', { school: null })
      .filter((r) => !r.deleted)
      .map((r) => r.id);
  }

  private duePeriod(job: ScheduledJob, school: string, now: Date): string | null {
    const due = job.dueTime(this.app, school);
    return due ? latestDuePeriod(job.period, due, now, schoolZoneOf(this.app, school)) : null;
  }

  /**
   * Takes a period for this process: a new row, or a failed one with attempts left. The unique
   * key makes this the one place where two runs of the same period cannot both start.
   */
  private claim(job: string, school: string, period: string, now: Date): boolean {
    const taken = this.app.db
      .prepare(
        `INSERT INTO job_runs (job, school, period, status, attempts, started_at)
           VALUES (?, ?, ?, 'RUNNING', 1, ?)
         ON CONFLICT (job, school, period) DO UPDATE
           SET status = 'RUNNING', attempts = attempts + 1, started_at = excluded.started_at,
               error = NULL
           WHERE status = 'FAILED' AND attempts < ?`,
      )
      .run(job, school, period, now.toISOString(), MAX_ATTEMPTS);
    return taken.changes > 0;
  }

  private async runClaimed(
    job: ScheduledJob,
    school: string,
    period: string,
    now: Date,
  ): Promise<JobRun> {
    let run: JobRun;
    try {
      const result = await job.run(this.app, school, period, now);
      run = { job: job.name, school, period, status: 'DONE', result, error: null };
    } catch (err) {
      const error = err instanceof Error ? err.message : String(err);
      run = { job: job.name, school, period, status: 'FAILED', result: null, error };
    }
    this.app.db
      .prepare(
        `UPDATE job_runs SET status = ?, finished_at = ?, result = ?, error = ?
           WHERE job = ? AND school = ? AND period = ?`,
      )
      .run(
        run.status,
        this.now().toISOString(),
        run.result === undefined ? null : JSON.stringify(run.result),
        run.error,
        job.name,
        school,
        period,
      );
    return run;
  }
}

const schedulers = new WeakMap<App, Scheduler>();

/** The app's one scheduler, made on first use; jobs are registered on it when the app starts. */
export function schedulerOf(app: App): Scheduler {
  let scheduler = schedulers.get(app);
  if (!scheduler) {
    scheduler = new Scheduler(app);
    schedulers.set(app, scheduler);
  }
  return scheduler;
}
