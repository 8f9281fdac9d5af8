/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  ACKNOWLEDGE_SCHOOL_ALERT,
  DISMISS_SCHOOL_ALERT,
  MY_SCHOOL_ALERT_ACCESS,
  REOPEN_SCHOOL_ALERT,
  RUN_SCHOOL_ALERTS_NOW,
  SCHOOL_ALERT,
  SCHOOL_ALERTS,
} from '../../../web/src/features/welfare/api/welfareDocuments.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { codeOf, dutyRunningToday, useServer } from '../support/harness.js';

const alert = (title: string, rule: string, severity: string, status: string) => ({
  title,
  rule,
  severity,
  status,
  summary: `${title} in short`,
  firstDetectedAt: '2026-03-02T06:00:00.000Z',
  lastSeenAt: '2026-03-09T06:00:00.000Z',
  evidence: [{ label: 'Last two weeks', value: '81%' }],
});

const ALERTS = [
  alert('JSS 1 attendance down', 'CLASS_ATTENDANCE_DECLINE', 'MEDIUM', 'OPEN'),
  alert('Ada down in three subjects', 'STUDENT_SUBJECT_DROP', 'HIGH', 'ACKNOWLEDGED'),
  alert('Maths scores missing', 'SCORES_NOT_ENTERED', 'LOW', 'DISMISSED'),
  alert('Fees behind', 'FEE_COLLECTION_BEHIND', 'HIGH', 'OPEN'),
  alert('Fees were behind', 'FEE_COLLECTION_BEHIND', 'LOW', 'RESOLVED'),
];

describe('early-warning alerts', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded = await s.client.seed({
      teachers: [
        {
          email: 'hod@school.test',
          firstName: 'Ada',
          lastName: 'Obi',
          permissions: ['VIEW_REPORTS'],
        },
        { email: 'plain@school.test', firstName: 'Ben', lastName: 'Eze' },
        { email: 'duty@school.test', firstName: 'Chi', lastName: 'Uba' },
      ],
      staff: [
        {
          email: 'bursar@school.test',
          firstName: 'Musa',
          lastName: 'Bello',
          permissions: ['MANAGE_FINANCES'],
        },
      ],
      records: { school_alerts: ALERTS },
    });
    // A weekly duty running today lends its permission for the day.
    await s.client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        weekly_duties: [dutyRunningToday(seeded.teachers[2].id, ['VIEW_REPORTS'])],
      },
    });
    const as = callerOf(s.client);
    const ids = Object.fromEntries(
      ALERTS.map((a, i) => [a.title, seeded.records.school_alerts[i]]),
    );
    return {
      ids,
      admin: as(seeded.school.token),
      head: as(seeded.teachers[0].token),
      plain: as(seeded.teachers[1].token),
      duty: as(seeded.teachers[2].token),
      bursar: as(seeded.staff[0].token),
    };
  }

  const stored = async () =>
    ((await s.client.control('GET', '/records?store=school_alerts')) as any).records as any[];

  it('tells each person what they may see and whether they run the check', async () => {
    const { admin, head, plain, duty, bursar } = await school();
    const cases: Array<[string, typeof admin, Record<string, boolean>]> = [
      [
        'administrator',
        admin,
        { canSeeAcademic: true, canSeeStaffing: true, canSeeFinance: true, canManage: true },
      ],
      [
        'VIEW_REPORTS',
        head,
        { canSeeAcademic: true, canSeeStaffing: true, canSeeFinance: false, canManage: false },
      ],
      [
        "today's duty",
        duty,
        { canSeeAcademic: true, canSeeStaffing: true, canSeeFinance: false, canManage: false },
      ],
      [
        'MANAGE_FINANCES',
        bursar,
        { canSeeAcademic: false, canSeeStaffing: false, canSeeFinance: true, canManage: false },
      ],
      [
        'no permission',
        plain,
        { canSeeAcademic: false, canSeeStaffing: false, canSeeFinance: false, canManage: false },
      ],
    ];
    for (const [who, call, access] of cases)
      expect(answerOf(await call(MY_SCHOOL_ALERT_ACCESS)), who).toEqual(access);
  });

  it('lists by status, rule and access, with the open summary', async () => {
    const { admin, head, bursar, plain } = await school();
    const titles = (answer: any) => answer.data.schoolAlerts.map((a: any) => a.title);
    const open = await admin(SCHOOL_ALERTS, { status: ['OPEN', 'ACKNOWLEDGED'] });
    // Serious first.
    expect(titles(open)).toEqual([
      'Ada down in three subjects',
      'Fees behind',
      'JSS 1 attendance down',
    ]);
    expect(open.data!.schoolAlertSummary).toEqual({
      open: 3,
      high: 2,
      medium: 1,
      low: 0,
      lastRunAt: null,
    });
    const first = (open.data!.schoolAlerts as any[])[0];
    expect(first).toMatchObject({
      ruleLabel: 'Student scores down in several subjects',
      howWorkedOut:
        "Each student's subject averages this term against last term. An alert when two or more subjects are 10 points or more lower; serious from three subjects.",
      evidence: [{ label: 'Last two weeks', value: '81%' }],
      explanations: [],
      healthReportIssues: [],
    });
    expect(titles(await admin(SCHOOL_ALERTS, { rule: 'FEE_COLLECTION_BEHIND' }))).toEqual([
      'Fees behind',
      'Fees were behind',
    ]);
    expect(titles(await admin(SCHOOL_ALERTS, { status: ['DISMISSED'] }))).toEqual([
      'Maths scores missing',
    ]);
    const finance = await bursar(SCHOOL_ALERTS, { status: ['OPEN', 'ACKNOWLEDGED'] });
    expect(titles(finance)).toEqual(['Fees behind']);
    expect(finance.data!.schoolAlertSummary).toMatchObject({ open: 1, high: 1 });
    expect(titles(await head(SCHOOL_ALERTS, {}))).toEqual([
      'Ada down in three subjects',
      'JSS 1 attendance down',
      'Maths scores missing',
    ]);
    expect(codeOf(await plain(SCHOOL_ALERTS, {}))).toBe('FORBIDDEN');
    expect((await admin(SCHOOL_ALERTS, { status: ['LOST'] })).errors?.[0].message).toBe(
      'Variable "$status" got invalid value "LOST" at "status[0]"; Value "LOST" does not exist in "SchoolAlertStatus" enum.',
    );
  });

  it('moves an alert only along its ways and records who did it', async () => {
    const { ids, admin, head } = await school();
    const seen = await head(ACKNOWLEDGE_SCHOOL_ALERT, { id: ids['JSS 1 attendance down'] });
    expect(answerOf(seen)).toEqual({ id: ids['JSS 1 attendance down'], status: 'ACKNOWLEDGED' });
    const again = await head(ACKNOWLEDGE_SCHOOL_ALERT, { id: ids['JSS 1 attendance down'] });
    expect(again.errors?.[0].message).toBe('Only an open alert can be marked as seen.');
    const dismissed = await admin(DISMISS_SCHOOL_ALERT, {
      id: ids['JSS 1 attendance down'],
      note: '  known reason  ',
    });
    expect(answerOf(dismissed).status).toBe('DISMISSED');
    const kept = (await stored()).find((a) => a.id === ids['JSS 1 attendance down']);
    expect(kept).toMatchObject({ note: 'known reason', handledByName: 'Administrator' });
    expect(typeof kept.handledAt).toBe('string');
    const refusals: Array<[any, string, string]> = [
      [
        DISMISS_SCHOOL_ALERT,
        'Fees were behind',
        'This alert is already dismissed or no longer found.',
      ],
      [REOPEN_SCHOOL_ALERT, 'Fees behind', 'Only a dismissed alert can be reopened.'],
      [
        ACKNOWLEDGE_SCHOOL_ALERT,
        'Maths scores missing',
        'Only an open alert can be marked as seen.',
      ],
    ];
    for (const [doc, title, message] of refusals)
      expect((await admin(doc, { id: ids[title] })).errors?.[0].message, title).toBe(message);
    const reopened = await head(REOPEN_SCHOOL_ALERT, { id: ids['Maths scores missing'] });
    expect(answerOf(reopened).status).toBe('OPEN');
    expect((await stored()).find((a) => a.id === ids['Maths scores missing'])).toMatchObject({
      status: 'OPEN',
      handledByName: 'Ada Obi',
      note: null,
    });
  });

  it('refuses what a person may not reach, and a refusal changes nothing', async () => {
    const { ids, admin, head, bursar, plain } = await school();
    const before = await stored();
    // The bursar sees no academic alert: it is not there for them.
    const academic = ids['JSS 1 attendance down'];
    expect(codeOf(await bursar(SCHOOL_ALERT, { id: academic }))).toBe('NOT_FOUND');
    expect(codeOf(await bursar(DISMISS_SCHOOL_ALERT, { id: academic }))).toBe('NOT_FOUND');
    expect(codeOf(await head(ACKNOWLEDGE_SCHOOL_ALERT, { id: ids['Fees behind'] }))).toBe(
      'NOT_FOUND',
    );
    expect(codeOf(await plain(REOPEN_SCHOOL_ALERT, { id: ids['Maths scores missing'] }))).toBe(
      'FORBIDDEN',
    );
    expect(codeOf(await head(RUN_SCHOOL_ALERTS_NOW))).toBe('FORBIDDEN');
    expect(codeOf(await bursar(RUN_SCHOOL_ALERTS_NOW))).toBe('FORBIDDEN');
    const other = await s.client.control('POST', '/seed', { school: VALE_SCHOOL });
    const outsider = callerOf(s.client)((other as any).school.token);
    expect(codeOf(await outsider(DISMISS_SCHOOL_ALERT, { id: academic }))).toBe('NOT_FOUND');
    expect(await stored()).toEqual(before);
    expect(answerOf(await admin(SCHOOL_ALERT, { id: academic }))).toEqual({
      id: academic,
      status: 'OPEN',
    });
  });

  it('"check now" stamps the last run on the school and answers the summary', async () => {
    const { admin, bursar } = await school();
    const ran = answerOf(await admin(RUN_SCHOOL_ALERTS_NOW));
    expect(ran).toMatchObject({ open: 3, high: 2, medium: 1, low: 0 });
    expect(Date.now() - Date.parse(ran.lastRunAt)).toBeLessThan(60_000);
    const read = await bursar(SCHOOL_ALERTS, { status: ['OPEN'] });
    expect(read.data!.schoolAlertSummary).toMatchObject({ lastRunAt: ran.lastRunAt });
  });
});
