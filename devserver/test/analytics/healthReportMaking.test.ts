/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import {
  GET_SCHOOL_HEALTH_REPORT,
  TRIGGER_SCHOOL_HEALTH_REPORT_NOW,
} from '../../../web/src/sync/operations/healthReportDocuments.js';
import {
  CLOSE_HEALTH_REPORT_ACTION,
  GENERATE_SCHOOL_HEALTH_REPORT_PDF,
  HEALTH_REPORT_ACTIONS,
  REOPEN_HEALTH_REPORT_ACTION,
} from '../../../web/src/features/analytics/api/healthReportDocuments.js';
import { UPDATE_HEALTH_REPORT_SETTINGS } from '../../../web/src/sync/operations/oversightSettingsDocuments.js';
import { MEMORY_ENTRIES } from '../../../web/src/features/oversight/api/schoolMemoryDocuments.js';
import { ServerApp } from '../../src/app.js';
import { healthReportJob } from '../../src/ops/analytics/healthReportMaking.js';
import { Scheduler } from '../../src/schedule/scheduler.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const ADA = id('7a', 1);
const CLASS = id('c1', 1);
const SEC = id('a1', 1);
const STUDENTS = [1, 2, 3, 4].map((n) => id('5d', n));
const at = (y: number, m: number, d: number, h = 10, min = 0) => new Date(y, m - 1, d, h, min);
const day = (m: number, d: number) =>
  `2026-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;

describe('the monthly school health report', { timeout: 90_000 }, () => {
  const s = useServer();
  const standAt = (when: Date) =>
    s.client.control('POST', '/clock', { dateSkewMs: when.getTime() - Date.now() });
  const tick = async () => (await s.client.control('POST', '/schedule/tick')) as any;

  /** A class of four with Ada its class teacher; reports made on the 5th at 08:00. */
  async function school() {
    await standAt(at(2026, 2, 27));
    const seeded = await s.client.seed({
      school: { email: 'admin@school.test', password: 'adminpass', name: 'Hill Top School' },
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A', classTeacher: ADA }],
        students: STUDENTS.map((sid, i) => ({
          id: sid,
          firstName: ['Efe', 'Bola', 'Dapo', 'Tayo'][i],
          lastName: 'Okon',
          studentId: `JS1-00${i + 1}`,
          class: SEC,
          status: 'ACTIVE',
        })),
      },
    });
    const as = callerOf(s.client);
    const w = {
      schoolId: seeded.school.id,
      admin: as(seeded.school.token),
      ada: as(seeded.teachers[0].token),
    };
    answerOf(
      await w.admin(UPDATE_HEALTH_REPORT_SETTINGS, {
        enabled: true,
        dayOfMonth: 5,
        time: '08:00',
        includeStaffNames: true,
      }),
    );
    return w;
  }
  type School = Awaited<ReturnType<typeof school>>;

  /** Ada takes the register of a day: the first `present` students present, the rest absent. */
  async function register(w: School, date: string, marks: ('PRESENT' | 'ABSENT')[]) {
    answerOf(
      await w.ada(BULK_MARK_ATTENDANCE, {
        input: {
          entries: marks.map((status, i) => ({
            student: STUDENTS[i],
            class: SEC,
            school: w.schoolId,
            date,
            status,
          })),
        },
      }),
    );
  }
  const report = async (w: School, year: number, month: number) =>
    answerOf(await w.admin(GET_SCHOOL_HEALTH_REPORT, { year, month }));
  const actions = async (w: School, year: number, month: number) =>
    answerOf(await w.admin(HEALTH_REPORT_ACTIONS, { year, month }));

  const P = 'PRESENT' as const;
  const A = 'ABSENT' as const;
  it.each([
    [
      'nothing crosses a line',
      [
        [P, P, P, P],
        [P, P, P, P],
      ],
      [],
      100,
      'FULL',
    ],
    [
      'attendance below 90%',
      [
        [P, P, A, A],
        [P, P, P, A],
      ],
      ['ATTENDANCE_LOW'],
      62.5,
      'FULL',
    ],
    ['registers reaching one student', [[P], [P]], ['ATTENDANCE_RECORDS_MISSING'], 100, 'THIN'],
  ] as const)(
    "February's records make its report on March's report day: %s",
    async (_case, days, issues, rate, level) => {
      const w = await school();
      await register(w, day(2, 3), [...days[0]]);
      await register(w, day(2, 4), [...days[1]]);

      // Until the report day the month is provisional: issues, but no actions yet.
      await standAt(at(2026, 3, 5, 7, 59));
      const early = await report(w, 2026, 2);
      expect(early).toMatchObject({ provisional: true, version: 2 });
      expect(early.issues.map((i: any) => i.key)).toEqual(issues);
      expect(await actions(w, 2026, 2)).toEqual([]);

      await standAt(at(2026, 3, 5, 8, 0));
      await tick();
      const final = await report(w, 2026, 2);
      expect(final).toMatchObject({ provisional: false, followUp: [] });
      expect(final.indicators.find((i: any) => i.key === 'attendanceRate')).toMatchObject({
        value: rate,
        completeness: { level },
      });
      expect(final.issues.map((i: any) => i.key)).toEqual(issues);
      const set = await actions(w, 2026, 2);
      expect(set.map((a: any) => [a.issueKey, a.status, a.ownerName, a.mine])).toEqual(
        issues.map((k) => [k, 'OPEN', 'Admin', true]),
      );
      // March is the month not final now; it prints as it stands. A month never made is none.
      expect(await report(w, 2026, 3)).toMatchObject({ provisional: true, month: 3 });
      expect(await report(w, 2026, 1)).toBeNull();
      const pdf = answerOf(
        await w.admin(GENERATE_SCHOOL_HEALTH_REPORT_PDF, { year: 2026, month: 3 }),
      );
      expect(Buffer.from(pdf.base64, 'base64').subarray(0, 5).toString()).toBe('%PDF-');
      const none = await w.admin(GENERATE_SCHOOL_HEALTH_REPORT_PDF, { year: 2026, month: 1 });
      expect(none.errors?.[0]?.message).toBe('No report for this month.');
    },
  );

  it('follows up last month, carries the action still open and collects it when closed', async () => {
    const w = await school();
    await register(w, day(2, 3), [P, P, A, A]);
    await standAt(at(2026, 3, 5, 9));
    await tick();
    const [action] = await actions(w, 2026, 2);
    expect(action).toMatchObject({
      issueKey: 'ATTENDANCE_LOW',
      title: 'Follow up the classes with the most absences with their class teachers',
      goalFrom: 50,
      goalTo: 90,
      dueAt: '2026-04-05T12:00:00.000Z',
    });

    await standAt(at(2026, 3, 10, 12));
    await register(w, day(3, 10), [P, P, P, P]);
    await standAt(at(2026, 4, 5, 9));
    await tick();
    const april = await report(w, 2026, 3);
    expect(april.issues).toEqual([]);
    expect(april.followUp).toEqual([
      expect.objectContaining({
        actionId: action.id,
        status: 'OPEN',
        from: 50,
        to: 100,
        goal: 90,
        verdict: 'IMPROVED',
        goalMet: true,
      }),
    ]);
    // Still open, the action is carried into March and still listed under February's issue.
    const carried = (await actions(w, 2026, 3))[0];
    expect(carried).toMatchObject({ id: action.id, carriedMonths: 1, overdue: false });
    expect((await actions(w, 2026, 2)).map((a: any) => a.id)).toEqual([action.id]);

    const closed = answerOf(
      await w.admin(CLOSE_HEALTH_REPORT_ACTION, {
        id: action.id,
        status: 'DONE',
        outcome: 'Efe Okon rang daily',
      }),
    );
    expect(closed.status).toBe('DONE');
    answerOf(await w.admin(REOPEN_HEALTH_REPORT_ACTION, { id: action.id }));
    answerOf(
      await w.admin(CLOSE_HEALTH_REPORT_ACTION, {
        id: action.id,
        status: 'DONE',
        outcome: 'Calls home',
      }),
    );
    const memory = answerOf(await w.admin(MEMORY_ENTRIES, { limit: 200 }));
    expect(memory).toEqual([
      expect.objectContaining({
        kind: 'INTERVENTION',
        collected: true,
        visibility: 'LEADS',
        title: 'Follow up the classes with the most absences with their class teachers',
        result: 'Done: Calls home',
        links: [expect.objectContaining({ model: 'HealthReportAction', id: action.id })],
      }),
    ]);
    // Closed twice, kept once; the first closing is the earlier version, its name taken out.
    expect(memory[0].history).toHaveLength(1);
    expect(JSON.stringify(memory)).not.toContain('Efe');
  });

  it('"Generate & email" makes last month at once and says what it made', async () => {
    const w = await school();
    await register(w, day(2, 3), [P, A, A, A]);

    // Before the report day: made early, and the day's own run makes it again, with no second action.
    await standAt(at(2026, 3, 2));
    const made = answerOf(await w.admin(TRIGGER_SCHOOL_HEALTH_REPORT_NOW));
    expect(made).toMatchObject({ year: 2026, month: 2, provisional: false });
    expect(made.emailedAt).toBeTruthy();
    expect(made.issues.map((i: any) => i.key)).toEqual(['ATTENDANCE_LOW']);
    expect(s.printed.filter((l) => l.includes('school health report'))).toEqual([
      expect.stringContaining('February 2026 e-mailed to admin@school.test'),
    ]);
    await standAt(at(2026, 3, 5, 8));
    const { runs } = await tick();
    expect(runs.filter((r: any) => r.job === healthReportJob.name)).toEqual([
      expect.objectContaining({
        period: '2026-03',
        status: 'DONE',
        result: expect.objectContaining({ actionsSet: 0 }),
      }),
    ]);
    expect(await actions(w, 2026, 2)).toHaveLength(1);

    // On the day after its run, pressing it makes the month again; the next look does nothing.
    await standAt(at(2026, 3, 6));
    answerOf(await w.admin(TRIGGER_SCHOOL_HEALTH_REPORT_NOW));
    expect((await tick()).runs.filter((r: any) => r.job === healthReportJob.name)).toEqual([]);

    const refused = await w.ada(TRIGGER_SCHOOL_HEALTH_REPORT_NOW);
    expect(refused.errors?.[0]?.message).toBeTruthy();
  });

  it.each([
    ['before the report day (made early)', at(2026, 3, 2)],
    ['on the report day (the day’s own run)', at(2026, 3, 5, 8)],
  ])(
    'fifty presses of "Generate & email" sent together send one report, %s',
    async (_when, when) => {
      const w = await school();
      await register(w, day(2, 3), [P, A, A, A]);
      await standAt(when);
      // The first press's run is held at its start, as a large school's run takes its time: the
      // other presses come in while it runs.
      await s.client.control('POST', '/job-runs', { hold: true });
      const presses = Promise.all(
        Array.from({ length: 50 }, () => w.admin(TRIGGER_SCHOOL_HEALTH_REPORT_NOW)),
      );
      await vi.waitFor(
        async () =>
          expect(await s.client.control('GET', '/job-runs')).toMatchObject({ held: 1, joins: 49 }),
        { timeout: 20_000 },
      );
      await s.client.control('POST', '/job-runs', { hold: false });
      const answers = await presses;
      const made = answers.map((a) => answerOf(a));
      expect(new Set(made.map((m: any) => `${m.id} ${m.emailedAt}`)).size).toBe(1);
      expect(s.printed.filter((l) => l.includes('school health report'))).toEqual([
        expect.stringContaining('February 2026 e-mailed to admin@school.test'),
      ]);
    },
  );
});

describe('the monthly report job', () => {
  it('runs once a period across a restart and catches up the latest month it missed', async () => {
    const dir = mkdtempSync(join(tmpdir(), 'health-report-'));
    const file = join(dir, 'server.sqlite');
    const SCHOOL = 'a00000000000000000000001';
    let now = at(2026, 3, 5, 8);
    const start = () => {
      const app = new ServerApp({ dataFile: file, outbox: () => {} });
      const scheduler = new Scheduler(app, { now: () => now });
      scheduler.register(healthReportJob);
      return { app, scheduler };
    };
    const months = (app: ServerApp) =>
      app.records
        .list('school_health_reports', { school: SCHOOL })
        .map((r) => `${String(r.data.year)}-${String(r.data.month)}`)
        .sort();
    try {
      let { app, scheduler } = start();
      app.records.write('schools', {
        id: SCHOOL,
        school: SCHOOL,
        name: 'Hill Top',
        reportPreferences: {
          healthReportSettings: { enabled: true, dayOfMonth: 5, time: '08:00' },
        },
      });
      expect((await scheduler.tick()).map((r) => r.period)).toEqual(['2026-03']);
      expect(await scheduler.tick()).toEqual([]);
      app.close();

      ({ app, scheduler } = start());
      expect(await scheduler.tick()).toEqual([]);
      // Down from before April's day until May 7th: May's run is the one it makes.
      now = at(2026, 5, 7, 10);
      expect((await scheduler.tick()).map((r) => r.period)).toEqual(['2026-05']);
      expect(months(app)).toEqual(['2026-2', '2026-4']);
      app.close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
