import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ServerApp } from '../../src/app.js';
import { latestDuePeriod } from '../../src/schedule/periods.js';
import { MAX_ATTEMPTS, Scheduler, type ScheduledJob } from '../../src/schedule/scheduler.js';
import { requestMoment } from '../../src/schedule/onceAtATime.js';

const SCHOOL = 'a00000000000000000000001';
const OTHER = 'a00000000000000000000002';

describe('the scheduler', () => {
  let dir: string;
  let file: string;
  let app: ServerApp;
  let now: Date;
  let runs: { school: string; period: string }[];
  let failNext: number;

  /** A daily job due at the time kept on the school record (`jobTime`, minutes), off without. */
  const job: ScheduledJob = {
    name: 'morning-check',
    period: 'daily',
    dueTime: (a, school) => {
      const minutes = a.records.get('schools', school)?.data.jobTime;
      return typeof minutes === 'number' ? { minutes } : null;
    },
    run: (_a, school, period) => {
      if (failNext > 0) {
        failNext -= 1;
        throw new Error('The records could not be read.');
      }
      runs.push({ school, period });
      return { found: runs.length };
    },
  };

  const start = () => {
    app = new ServerApp({ dataFile: file });
    const scheduler = new Scheduler(app, { now: () => now });
    scheduler.register(job);
    return scheduler;
  };
  const school = (id: string, jobTime: number | null) =>
    app.records.write('schools', { id, school: id, name: id, jobTime });

  beforeEach(() => {
    dir = mkdtempSync(join(tmpdir(), 'scheduler-'));
    file = join(dir, 'server.sqlite');
    runs = [];
    failNext = 0;
    now = new Date(2026, 2, 4, 5, 0);
  });
  afterEach(() => {
    if (app?.db.open) app.close();
    rmSync(dir, { recursive: true, force: true });
  });

  it.each([
    ['a day before its time', 'daily', { minutes: 360 }, new Date(2026, 2, 4, 5, 59), '2026-03-03'],
    ['a day at its time', 'daily', { minutes: 360 }, new Date(2026, 2, 4, 6, 0), '2026-03-04'],
    [
      'a new year before the time',
      'daily',
      { minutes: 360 },
      new Date(2026, 0, 1, 1, 0),
      '2025-12-31',
    ],
    [
      'a month before its day',
      'monthly',
      { minutes: 480, dayOfMonth: 5 },
      new Date(2026, 2, 4, 23, 0),
      '2026-02',
    ],
    [
      'a month on its day and time',
      'monthly',
      { minutes: 480, dayOfMonth: 5 },
      new Date(2026, 2, 5, 8, 0),
      '2026-03',
    ],
    [
      'January before its day',
      'monthly',
      { minutes: 480, dayOfMonth: 1 },
      new Date(2026, 0, 1, 7, 59),
      '2025-12',
    ],
    [
      'a week before its Monday time',
      'weekly',
      { minutes: 420 },
      new Date(2026, 2, 9, 6, 59),
      '2026-03-02',
    ],
    [
      'a week from its Monday time',
      'weekly',
      { minutes: 420 },
      new Date(2026, 2, 11, 7, 0),
      '2026-03-09',
    ],
  ] as const)('the latest period due: %s', (_case, period, due, at, expected) => {
    expect(latestDuePeriod(period, due, at)).toBe(expected);
  });

  it.each([
    // 21:30 UTC on 4 March is 06:30 on 5 March in Tokyo: its 5 March is due.
    ['Asia/Tokyo', Date.UTC(2026, 2, 4, 21, 30), '2026-03-05'],
    // 07:00 UTC on 5 March is 23:00 on 4 March in Los Angeles: its 4 March is the latest due.
    ['America/Los_Angeles', Date.UTC(2026, 2, 5, 7, 0), '2026-03-04'],
  ])('a school in %s runs its days on its own clock', async (zone, at, expected) => {
    const scheduler = start();
    app.records.write('schools', {
      id: SCHOOL,
      school: SCHOOL,
      name: SCHOOL,
      jobTime: 360,
      timezone: zone,
    });
    now = new Date(at);
    await scheduler.tick();
    expect(runs).toEqual([{ school: SCHOOL, period: expected }]);
  });

  it("runs each school's period once, at the time its settings give, across a restart", async () => {
    let scheduler = start();
    school(SCHOOL, 6 * 60);
    school(OTHER, 9 * 60);
    now = new Date(2026, 2, 4, 6, 30);
    await scheduler.tick();
    // The other school's time (09:00) has not come: its yesterday is the latest period due.
    expect(runs).toEqual([
      { school: SCHOOL, period: '2026-03-04' },
      { school: OTHER, period: '2026-03-03' },
    ]);
    await scheduler.tick();
    expect(runs).toHaveLength(2);

    // Stopped and started again on the same data file, nothing runs twice.
    app.close();
    scheduler = start();
    await scheduler.tick();
    expect(runs).toHaveLength(2);
    now = new Date(2026, 2, 4, 9, 0);
    await scheduler.tick();
    expect(runs.slice(2)).toEqual([{ school: OTHER, period: '2026-03-04' }]);
    expect(scheduler.runOf(job.name, OTHER, '2026-03-04')).toMatchObject({
      status: 'DONE',
      attempts: 1,
      result: JSON.stringify({ found: 3 }),
    });
  });

  it('after days down runs only the latest missed period, and none while a school has it off', async () => {
    const scheduler = start();
    school(SCHOOL, 6 * 60);
    school(OTHER, null);
    await scheduler.tick();
    expect(runs).toEqual([{ school: SCHOOL, period: '2026-03-03' }]);
    now = new Date(2026, 2, 9, 7, 0);
    await scheduler.tick();
    expect(runs.map((r) => r.period)).toEqual(['2026-03-03', '2026-03-09']);
  });

  it('never starts the same period twice, even when asked while it runs', async () => {
    let release: () => void = () => {};
    const slow: ScheduledJob = {
      ...job,
      name: 'slow-check',
      run: async (_a, s, period) => {
        await new Promise<void>((resolve) => (release = resolve));
        runs.push({ school: s, period });
      },
    };
    const scheduler = start();
    scheduler.register(slow);
    school(SCHOOL, 6 * 60);
    now = new Date(2026, 2, 4, 7, 0);
    const first = scheduler.tick();
    const second = scheduler.tick();
    const fresh = new Scheduler(app, { now: () => now });
    fresh.register(slow);
    await new Promise((r) => setTimeout(r, 0));
    // A second scheduler on the same data (another process) finds the period taken.
    await fresh.tick();
    release();
    await Promise.all([first, second]);
    expect(runs.filter((r) => r.period === '2026-03-04')).toHaveLength(2);
    expect(runs).toEqual([
      { school: SCHOOL, period: '2026-03-04' },
      { school: SCHOOL, period: '2026-03-04' },
    ]);
  });

  it("runs at once on demand: as the period's run once its time has come, else as an extra run", async () => {
    const scheduler = start();
    school(SCHOOL, 6 * 60);
    now = new Date(2026, 2, 4, 5, 0);
    // Yesterday's run is still due: asking now is that run.
    expect(await scheduler.runNow(job.name, SCHOOL)).toEqual({ found: 1 });
    expect(scheduler.runOf(job.name, SCHOOL, '2026-03-03')).toMatchObject({ status: 'DONE' });
    await scheduler.runNow(job.name, SCHOOL);
    expect(runs.map((r) => r.period)).toEqual(['2026-03-03', '2026-03-03']);
    // The extra run did not take today's period: the morning run still happens.
    now = new Date(2026, 2, 4, 6, 1);
    await scheduler.tick();
    expect(runs.map((r) => r.period)).toEqual(['2026-03-03', '2026-03-03', '2026-03-04']);
    await expect(scheduler.runNow('no-such-job', SCHOOL)).rejects.toThrow(
      'There is no job called "no-such-job".',
    );
  });

  it('answers presses made together with one run, a press made after it with a new one', async () => {
    const scheduler = start();
    school(SCHOOL, 6 * 60);
    school(OTHER, 6 * 60);
    let release = () => {};
    const gate = new Promise<void>((r) => (release = r));
    const slow: ScheduledJob = {
      ...job,
      name: 'slow-report',
      run: async (_a, school, period) => {
        await gate;
        runs.push({ school, period });
        return { sent: runs.length };
      },
    };
    scheduler.register(slow);
    const pressedBefore = requestMoment();
    // Pressed while the first run is under way: all answered by it. Another school runs its own.
    const together = [1, 2, 3].map(() => scheduler.runNow(slow.name, SCHOOL));
    const other = scheduler.runNow(slow.name, OTHER);
    release();
    expect(await Promise.all(together)).toEqual([{ sent: 1 }, { sent: 1 }, { sent: 1 }]);
    expect(await other).toEqual({ sent: 2 });
    // A press made before that run started, whose turn came after it ended, gets its answer too.
    expect(await scheduler.runNow(slow.name, SCHOOL, pressedBefore)).toEqual({ sent: 1 });
    // A press made after it is a run of its own.
    expect(await scheduler.runNow(slow.name, SCHOOL)).toEqual({ sent: 3 });
    expect(runs.map((r) => r.school)).toEqual([SCHOOL, OTHER, SCHOOL]);
  });

  it('reports a failed run, and tries the period again on later looks a few times only', async () => {
    const scheduler = start();
    school(SCHOOL, 6 * 60);
    now = new Date(2026, 2, 4, 5, 0);
    failNext = 1;
    await expect(scheduler.runNow(job.name, SCHOOL)).rejects.toThrow(
      'The records could not be read.',
    );
    expect(scheduler.runOf(job.name, SCHOOL, '2026-03-03')).toMatchObject({
      status: 'FAILED',
      attempts: 1,
      error: 'The records could not be read.',
    });
    failNext = MAX_ATTEMPTS;
    for (let i = 0; i < MAX_ATTEMPTS + 2; i += 1) await scheduler.tick();
    expect(scheduler.runOf(job.name, SCHOOL, '2026-03-03')).toMatchObject({
      status: 'FAILED',
      attempts: MAX_ATTEMPTS,
    });
    expect(runs).toEqual([]);
    // A run cut off by a stop counts as failed when the server comes back.
    failNext = 0;
    app.db
      .prepare("UPDATE job_runs SET status = 'RUNNING', attempts = 1 WHERE period = '2026-03-03'")
      .run();
    app.close();
    const again = start();
    expect(again.runOf(job.name, SCHOOL, '2026-03-03')).toMatchObject({ status: 'FAILED' });
    await again.tick();
    expect(runs).toEqual([{ school: SCHOOL, period: '2026-03-03' }]);
  });

  it('looks for due work on start and on its timer until stopped', async () => {
    const scheduler = new Scheduler((app = new ServerApp({ dataFile: file })), {
      now: () => now,
      everyMs: 5,
    });
    scheduler.register(job);
    school(SCHOOL, 6 * 60);
    now = new Date(2026, 2, 4, 7, 0);
    scheduler.start();
    await expect.poll(() => runs.length).toBe(1);
    now = new Date(2026, 2, 5, 7, 0);
    await expect.poll(() => runs.length).toBe(2);
    scheduler.stop();
    now = new Date(2026, 2, 6, 7, 0);
    await new Promise((r) => setTimeout(r, 30));
    expect(runs.map((r) => r.period)).toEqual(['2026-03-04', '2026-03-05']);
  });
});
