/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print, type DocumentNode } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  GET_CROSS_SCHOOL_BENCHMARK,
  GET_SCHOOL_HEALTH_REPORT,
  GET_SCHOOL_HEALTH_REPORT_HISTORY,
  TRIGGER_SCHOOL_HEALTH_REPORT_NOW,
} from '../../../web/src/sync/operations/healthReportDocuments.js';
import { Client, codeOf, useServer } from '../support/harness.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

const gql = (c: Client, doc: DocumentNode, vars: Record<string, unknown>, token: string) =>
  c.gql(print(doc), vars, token) as Promise<any>;

/** Noon UTC of a day of the month `back` months before the current one. */
function dayOf(back: number, day: number) {
  const now = new Date();
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() - back, day, 12)).toISOString();
}
const monthOf = (back: number) => {
  const at = new Date(dayOf(back, 1));
  return { year: at.getUTCFullYear(), month: at.getUTCMonth() + 1 };
};

describe('school health reports', { timeout: 60_000 }, () => {
  const s = useServer();

  it('answers a kept month and the history newest first, to the readers of reports only', async () => {
    const c = s.client;
    const report = (year: number, month: number) => ({
      year,
      month,
      reportVersion: 2,
      generatedAt: `${year}-${String(month).padStart(2, '0')}-28T08:00:00.000Z`,
      attendanceTrend: { currentRate: 90, previousRate: 88, delta: 2 },
    });
    const seeded = await c.seed({
      teachers: [
        { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        {
          email: 'bo@school.test',
          firstName: 'Bo',
          lastName: 'Ike',
          permissions: ['VIEW_REPORTS'],
        },
      ],
      records: {
        school_health_reports: [report(2025, 9), report(2025, 12), report(2025, 10)],
      },
    });
    const other = await c.seed({
      school: { email: 'other@school.test', password: 'adminpass', name: 'Other School' },
      records: { school_health_reports: [report(2026, 1)] },
    });
    const admin = seeded.school.token;

    const one = await gql(c, GET_SCHOOL_HEALTH_REPORT, { year: 2025, month: 10 }, admin);
    expect(one.data.schoolHealthReport).toMatchObject({
      school: seeded.school.id,
      year: 2025,
      month: 10,
      version: 2,
      attendanceTrend: { currentRate: 90, previousRate: 88, delta: 2 },
    });
    const none = await gql(c, GET_SCHOOL_HEALTH_REPORT, { year: 2026, month: 1 }, admin);
    expect(none.data.schoolHealthReport).toBeNull();

    // As text "2025-9" would follow "2025-10"; the months are compared as numbers.
    const history = await gql(c, GET_SCHOOL_HEALTH_REPORT_HISTORY, { limit: 12 }, admin);
    expect(history.data.schoolHealthReportHistory.map((r: any) => `${r.year}-${r.month}`)).toEqual([
      '2025-12',
      '2025-10',
      '2025-9',
    ]);
    const two = await gql(c, GET_SCHOOL_HEALTH_REPORT_HISTORY, { limit: 2 }, admin);
    expect(two.data.schoolHealthReportHistory).toHaveLength(2);
    const otherHistory = await gql(c, GET_SCHOOL_HEALTH_REPORT_HISTORY, {}, other.school.token);
    expect(otherHistory.data.schoolHealthReportHistory.map((r: any) => r.year)).toEqual([2026]);

    const reader = seeded.teachers[1].token;
    const read = await gql(c, GET_SCHOOL_HEALTH_REPORT, { year: 2025, month: 9 }, reader);
    expect(read.data.schoolHealthReport.month).toBe(9);
    const refusals: [DocumentNode, Record<string, unknown>, string, string][] = [
      [GET_SCHOOL_HEALTH_REPORT, { year: 2025, month: 9 }, seeded.teachers[0].token, 'FORBIDDEN'],
      [GET_SCHOOL_HEALTH_REPORT_HISTORY, {}, seeded.teachers[0].token, 'FORBIDDEN'],
      [GET_SCHOOL_HEALTH_REPORT, { year: 2025, month: 13 }, admin, 'BAD_USER_INPUT'],
      [GET_SCHOOL_HEALTH_REPORT, { year: 1999, month: 1 }, admin, 'BAD_USER_INPUT'],
      [GET_SCHOOL_HEALTH_REPORT_HISTORY, { limit: 0 }, admin, 'BAD_USER_INPUT'],
      [TRIGGER_SCHOOL_HEALTH_REPORT_NOW, {}, reader, 'FORBIDDEN'],
    ];
    for (const [doc, vars, token, code] of refusals)
      expect(codeOf(await gql(c, doc, vars, token))).toBe(code);
  });

  it("makes last month's report from the school's records and announces it instead of e-mailing", async () => {
    const c = s.client;
    const STUDENT = 'f00000000000000000000001';
    const attendance = (back: number, day: number, status: string) => ({
      student: STUDENT,
      date: dayOf(back, day),
      status,
    });
    const seeded = await c.seed({
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
      records: {
        students: [
          {
            id: STUDENT,
            firstName: 'Efe',
            lastName: 'Okon',
            studentId: 'JS1-001',
            status: 'ACTIVE',
          },
        ],
        attendance: [
          attendance(1, 3, 'PRESENT'),
          attendance(1, 4, 'PRESENT'),
          attendance(1, 5, 'LATE'),
          attendance(1, 6, 'ABSENT'),
          attendance(2, 3, 'PRESENT'),
          attendance(2, 4, 'ABSENT'),
          // This month's days are not last month's.
          attendance(0, 1, 'ABSENT'),
        ],
        grade_records: [
          { student: STUDENT, percentage: 60, createdAt: dayOf(1, 10) },
          { student: STUDENT, percentage: 80, createdAt: dayOf(1, 11) },
        ],
        disciplinary_records: [
          { student: STUDENT, title: 'Late to class', category: 'CONDUCT', date: dayOf(1, 12) },
        ],
      },
    });
    const teacher = seeded.teachers[0].id;
    await c.seed({
      school: undefined,
      schoolId: seeded.school.id,
      records: {
        staff_attendance: [
          { staff: teacher, date: dayOf(1, 3), status: 'PRESENT', late: false },
          { staff: teacher, date: dayOf(1, 4), status: 'PRESENT', late: true },
        ],
      },
    });
    const admin = seeded.school.token;
    const { year, month } = monthOf(1);

    const made = (await gql(c, TRIGGER_SCHOOL_HEALTH_REPORT_NOW, {}, admin)).data
      .triggerSchoolHealthReportNow;
    expect(made).toMatchObject({
      year,
      month,
      version: 2,
      provisional: false,
      attendanceTrend: { currentRate: 75, previousRate: 50, delta: 25 },
      academicTrend: { currentAverage: 70, previousAverage: null, delta: null },
      disciplinaryTrend: { currentCount: 1, previousCount: 0, delta: 1 },
      riskDistribution: { total: 1 },
      staffPunctuality: {
        onTimeRate: 50,
        lateCount: 1,
        totalRecords: 2,
        byStaff: [
          { staff: teacher, name: 'Ada Obi', lateCount: 1, totalRecords: 2, onTimeRate: 50 },
        ],
      },
    });
    expect(made.indicators.find((i: any) => i.key === 'attendanceRate')).toMatchObject({
      value: 75,
      baseline: { kind: 'PREVIOUS_MONTH', value: 50, delta: 25 },
      completeness: { level: 'FULL' },
    });
    expect(s.printed.filter((l) => l.includes('school health report'))).toEqual([
      expect.stringContaining('e-mailed to admin@school.test'),
    ]);

    // Made again, the month's report is replaced rather than kept twice.
    const again = (await gql(c, TRIGGER_SCHOOL_HEALTH_REPORT_NOW, {}, admin)).data
      .triggerSchoolHealthReportNow;
    expect(again.id).toBe(made.id);
    const history = await gql(c, GET_SCHOOL_HEALTH_REPORT_HISTORY, {}, admin);
    expect(history.data.schoolHealthReportHistory.map((r: any) => r.id)).toEqual([made.id]);
    const read = await gql(c, GET_SCHOOL_HEALTH_REPORT, { year, month }, admin);
    expect(read.data.schoolHealthReport.generatedAt).toBe(again.generatedAt);
  });

  // The months not final yet are this one and the last, on the school's calendar: at 12:30 UTC on
  // 31 March Auckland is in April; at 03:00 UTC on 1 April Los Angeles is still in March.
  it.each([
    ['Pacific/Auckland', '2026-03-31T12:30:00Z', { april: true, february: false }],
    ['America/Los_Angeles', '2026-04-01T03:00:00Z', { april: false, february: true }],
  ])('a school in %s at %s works out the months of its own calendar', async (zone, at, open) => {
    const c = s.client;
    const seeded = await c.seed({});
    await schoolZone(c, seeded.school.id, zone);
    await clockAt(c, at);
    const read = async (month: number) =>
      (await gql(c, GET_SCHOOL_HEALTH_REPORT, { year: 2026, month }, seeded.school.token)).data
        .schoolHealthReport;
    expect({ april: (await read(4)) !== null, february: (await read(2)) !== null }).toEqual(open);
  });
});

describe('cross-school benchmark', { timeout: 60_000 }, () => {
  const s = useServer();

  /** A school of the cohort whose one student attended `present` of four days last month. */
  async function school(
    c: Client,
    n: number,
    present: number,
    extra: Record<string, unknown> = {},
  ) {
    const student = `f${String(n).padStart(23, '0')}`;
    return c.seed({
      school: {
        email: `admin${n}@school.test`,
        password: 'adminpass',
        name: `School ${n}`,
        address: { city: 'Ikeja', state: 'Lagos', country: 'Nigeria' },
        educationSystem: { system: 'Nigerian', classes: ['JSS 1'] },
        reportPreferences: { crossSchoolBenchmarking: { optedIn: true, optedInAt: dayOf(3, 1) } },
        ...extra,
      },
      records: {
        students: [
          {
            id: student,
            firstName: 'Student',
            lastName: String(n),
            studentId: `S-${n}`,
            status: 'ACTIVE',
          },
        ],
        attendance: [1, 2, 3, 4].map((day) => ({
          student,
          date: dayOf(1, day),
          status: day <= present ? 'PRESENT' : 'ABSENT',
        })),
      },
    });
  }

  it('compares with the average of opted-in schools of one country and system, hidden below five', async () => {
    const c = s.client;
    const own = await school(c, 1, 4);
    await school(c, 2, 2);
    await school(c, 3, 3);
    // Another country, and a school of the cohort that has not opted in, are left out.
    await school(c, 4, 0, { address: { country: 'Ghana' } });
    await school(c, 5, 0, { reportPreferences: {} });
    const month = monthOf(1);
    const ask = async () =>
      (await gql(c, GET_CROSS_SCHOOL_BENCHMARK, month, own.school.token)).data.crossSchoolBenchmark;

    const few = await ask();
    expect(few).toMatchObject({
      ...month,
      country: 'Nigeria',
      educationSystem: 'Nigerian',
      cohortSize: 3,
      suppressed: true,
      peerAverage: null,
      ownSchool: { attendanceRate: 100, academicAverage: null, staffOnTimeRate: null },
    });

    await school(c, 6, 1);
    await school(c, 7, 2);
    const enough = await ask();
    expect(enough).toMatchObject({ cohortSize: 5, suppressed: false });
    // The other schools only: (50 + 75 + 25 + 50) / 4, not counting its own 100.
    expect(enough.peerAverage.attendanceRate).toBe(50);
    expect(enough.ownSchool.attendanceRate).toBe(100);
  });

  it('answers only a school that has opted in, and only its readers of reports', async () => {
    const c = s.client;
    const out = await school(c, 1, 4, { reportPreferences: {} });
    expect(codeOf(await gql(c, GET_CROSS_SCHOOL_BENCHMARK, monthOf(1), out.school.token))).toBe(
      'FORBIDDEN',
    );
    const seeded = await school(c, 2, 4);
    const teacher = await c.seed({
      school: undefined,
      schoolId: seeded.school.id,
      teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    });
    const asked = await gql(c, GET_CROSS_SCHOOL_BENCHMARK, monthOf(1), teacher.teachers[0].token);
    expect(codeOf(asked)).toBe('FORBIDDEN');
    expect(
      codeOf(
        await gql(c, GET_CROSS_SCHOOL_BENCHMARK, { year: 2025, month: 0 }, seeded.school.token),
      ),
    ).toBe('BAD_USER_INPUT');
  });
});
