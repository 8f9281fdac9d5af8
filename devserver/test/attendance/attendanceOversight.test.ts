/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import * as docs from '../../../web/src/features/attendance/api/oversightDocuments.js';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import { codeOf, useServer as serverPerTest } from '../support/harness.js';

const server = serverPerTest();
const run = (doc: keyof typeof docs, variables: Record<string, unknown>, token: string) =>
  server.client.gql(print(docs[doc] as never), variables, token);

const DAY_MS = 86_400_000;

/** Records added to a seeded school. */
const more = async (body: Record<string, unknown>) =>
  (await server.client.control('POST', '/seed', body)) as { records: Record<string, string[]> };

/** The server's clock on a Wednesday at 10:00 UTC; its day key. */
async function onWednesday(): Promise<string> {
  const now = new Date();
  const shift = (3 - now.getUTCDay() + 7) % 7;
  const wed = new Date(now.getTime() + shift * DAY_MS);
  wed.setUTCHours(10, 0, 0, 0);
  await server.client.control('POST', '/clock', { dateSkewMs: wed.getTime() - Date.now() });
  return wed.toISOString().slice(0, 10);
}

/** The school's time zone, as its check-in settings name it. */
const setTimeZone = (schoolId: string, timezone: string) =>
  server.client.control('POST', '/edit', { store: 'schools', id: schoolId, set: { timezone } });

/** The server's clock at a moment (milliseconds since the epoch). */
const clockAt = (ms: number) =>
  server.client.control('POST', '/clock', { dateSkewMs: ms - Date.now() });

const dayBefore = (day: string, n: number) =>
  new Date(Date.parse(`${day}T00:00:00.000Z`) - n * DAY_MS).toISOString().slice(0, 10);

async function school(permissions: string[] = ['MONITOR_ATTENDANCE']) {
  const seeded = await server.client.seed({
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', permissions },
      { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Bello' },
    ],
    records: {
      classes: [{ name: 'JSS 1' }],
    },
  });
  const [cls] = seeded.records.classes;
  const section = await more({
    schoolId: seeded.school.id,
    records: { class_sections: [{ class: cls, section: 'A' }] },
  });
  const sectionId = section.records.class_sections[0];
  const students = await more({
    schoolId: seeded.school.id,
    records: {
      students: ['Chi', 'Emeka', 'Ife'].map((firstName, i) => ({
        firstName,
        lastName: 'Eze',
        studentId: `S-${i + 1}`,
        class: sectionId,
        // Only Chi's parent has a number on record.
        guardians: i === 0 ? [{ name: 'Ngozi Eze', phone: '+2348011112222' }] : [],
      })),
    },
  });
  return { ...seeded, sectionId, students: students.records.students };
}

const mark = (student: string, day: string, status: string, source = 'TEACHER') => ({
  student,
  date: `${day}T00:00:00.000Z`,
  status,
  source,
  late: status === 'LATE',
});

describe('attendance reports', () => {
  it('summarises a day: counts, the sources of the marks and one row per class', async () => {
    const day = await onWednesday();
    const s = await school();
    const [chi, emeka] = s.students;
    await more({
      schoolId: s.school.id,
      records: {
        attendance: [mark(chi, day, 'PRESENT', 'GATE_QR'), mark(emeka, day, 'ABSENT')],
      },
    });
    await server.client.control('POST', '/gate-scan', { student: chi, at: `${day}T07:30:00.000Z` });
    const answer = await run(
      'ATTENDANCE_DAILY_SUMMARY',
      { date: `${day}T00:00:00.000Z` },
      s.school.token,
    );
    const summary = answer.data!.attendanceDailySummary as any;
    expect(summary).toMatchObject({
      students: 3,
      present: 1,
      absent: 1,
      notMarked: 1,
      inSchoolNow: 1,
      scans: 1,
    });
    expect(summary.bySource).toEqual(
      expect.arrayContaining([
        { source: 'GATE_QR', count: 1 },
        { source: 'TEACHER', count: 1 },
      ]),
    );
    expect(summary.classes).toEqual([
      expect.objectContaining({ classLabel: 'JSS 1 A', students: 3, present: 1, absent: 1 }),
    ]);
  });

  it("takes today as the school's day, in its time zone", async () => {
    const wed = await onWednesday();
    const s = await school();
    await setTimeZone(s.school.id, 'Asia/Tokyo');
    // 20:00 UTC on Wednesday is already Thursday morning in Tokyo.
    await clockAt(Date.parse(`${wed}T20:00:00.000Z`));
    const thursday = dayBefore(wed, -1);
    await more({
      schoolId: s.school.id,
      records: { attendance: [mark(s.students[0], thursday, 'PRESENT')] },
    });
    const summary = (await run('ATTENDANCE_DAILY_SUMMARY', {}, s.school.token)).data!
      .attendanceDailySummary as any;
    expect(summary).toMatchObject({ present: 1, notMarked: 2 });
  });

  it('works out school days, the percentage and the absence run from the stored marks', async () => {
    const day = await onWednesday();
    const s = await school();
    const [chi, emeka] = s.students;
    await more({
      schoolId: s.school.id,
      records: {
        attendance: [
          mark(chi, dayBefore(day, 3), 'PRESENT'),
          mark(chi, dayBefore(day, 2), 'ABSENT'),
          mark(chi, dayBefore(day, 1), 'ABSENT'),
          mark(chi, day, 'ABSENT'),
          mark(emeka, day, 'LATE'),
        ],
      },
    });
    const rows = (
      await run(
        'ATTENDANCE_REGISTER_REPORT',
        { from: `${dayBefore(day, 10)}T00:00:00.000Z`, to: `${day}T00:00:00.000Z` },
        s.school.token,
      )
    ).data!.attendanceRegisterReport as any[];
    const byName = Object.fromEntries(rows.map((r) => [r.student.firstName, r]));
    expect(byName.Chi).toMatchObject({
      present: 1,
      absent: 3,
      total: 4,
      percentage: 25,
      absenceRun: 3,
    });
    expect(byName.Emeka).toMatchObject({
      present: 1,
      late: 1,
      total: 1,
      percentage: 100,
      absenceRun: 0,
    });
    expect(byName.Ife).toMatchObject({ total: 0, percentage: null });

    const oneDay = await run(
      'ATTENDANCE_REGISTER_REPORT',
      { from: `${day}T00:00:00.000Z`, to: `${day}T00:00:00.000Z` },
      s.school.token,
    );
    expect(
      (oneDay.data!.attendanceRegisterReport as any[]).find((r) => r.student.firstName === 'Chi'),
    ).toMatchObject({ total: 1, absenceRun: 1 });

    const inverted = await run(
      'ATTENDANCE_REGISTER_REPORT',
      { from: `${day}T00:00:00.000Z`, to: `${dayBefore(day, 1)}T00:00:00.000Z` },
      s.school.token,
    );
    expect(codeOf(inverted)).toBe('BAD_USER_INPUT');

    const flags = (await run('ABSENCE_FLAGS', {}, s.school.token)).data!.absenceFlags as any[];
    expect(flags.map((f) => [f.student.firstName, f.absenceRun])).toEqual([['Chi', 3]]);
    expect(flags[0].lastPresent.slice(0, 10)).toBe(dayBefore(day, 3));
  });

  it('logs gate scans of a removed student without the student', async () => {
    const day = await onWednesday();
    const s = await school();
    const [chi] = s.students;
    await server.client.control('POST', '/gate-scan', { student: chi, at: `${day}T07:30:00.000Z` });
    await server.client.control('POST', '/edit', { store: 'students', id: chi, delete: true });
    const scans = (await run('GATE_SCANS', { date: `${day}T00:00:00.000Z` }, s.school.token)).data!
      .gateScans as any[];
    expect(scans).toEqual([expect.objectContaining({ direction: 'IN', student: null })]);
  });

  it('answers reports only to the administrator and holders of the permission', async () => {
    await onWednesday();
    const s = await school([]);
    const [ada] = s.teachers;
    const denied = await run('ATTENDANCE_DAILY_SUMMARY', {}, ada.token);
    expect(codeOf(denied)).toBe('FORBIDDEN');
    const gateDenied = await run('GATE_SCANS', {}, ada.token);
    expect(codeOf(gateDenied)).toBe('FORBIDDEN');
    await server.client.control('POST', '/edit', {
      store: 'teachers',
      id: ada.id,
      set: { permissions: ['MANAGE_SECURITY'] },
    });
    expect((await run('GATE_SCANS', {}, ada.token)).errors).toBeUndefined();
    expect(codeOf(await run('SMS_USAGE', {}, ada.token))).toBe('FORBIDDEN');
  });

  it("counts this month's text units", async () => {
    await onWednesday();
    const s = await school();
    for (const units of [1, 2])
      await server.client.control('POST', '/sms/sent', { school: s.school.id, units });
    await server.client.control('POST', '/sms/sent', {
      school: s.school.id,
      status: 'FAILED',
      error: 'No credit',
      units: 0,
    });
    const usage = (await run('SMS_USAGE', {}, s.school.token)).data!.smsUsage as any;
    expect(usage).toMatchObject({ used: 3, messages: 3 });
    expect(usage.recent[0]).toMatchObject({ status: 'FAILED', error: 'No credit' });
  });

  it('texts parents of a student absent today, absent days in a row, and arrived after all', async () => {
    const day = await onWednesday();
    const s = await school();
    const [chi, emeka] = s.students;
    const markAs = async (student: string, date: string, status: string) => {
      const out = await server.client.gql(
        print(BULK_MARK_ATTENDANCE),
        {
          input: {
            entries: [
              {
                student,
                class: s.sectionId,
                school: s.school.id,
                date: `${date}T00:00:00.000Z`,
                status,
              },
            ],
          },
        },
        s.school.token,
      );
      expect(out.errors).toBeUndefined();
    };
    await markAs(chi, dayBefore(day, 2), 'ABSENT');
    await markAs(chi, dayBefore(day, 1), 'ABSENT');
    await markAs(chi, day, 'ABSENT');
    await markAs(emeka, day, 'ABSENT');
    // Marked again the same way, nothing more is sent; then Chi turns up.
    await markAs(chi, day, 'ABSENT');
    await markAs(chi, day, 'LATE');

    const usage = (await run('SMS_USAGE', {}, s.school.token)).data!.smsUsage as any;
    const texts = usage.recent.map((t: any) => [t.kind, t.status, t.to, t.studentName, t.error]);
    const toChi = (kind: string) => [kind, 'SENT', '+2348011112222', 'Chi Eze', null];
    expect(texts).toHaveLength(6);
    expect(texts).toEqual(
      expect.arrayContaining([
        toChi('ABSENCE'),
        toChi('ABSENCE'),
        toChi('ABSENCE'),
        toChi('CONSECUTIVE_ABSENCE'),
        toChi('ARRIVED_AFTER_ABSENCE'),
        ['ABSENCE', 'FAILED', null, 'Emeka Eze', 'No parent phone number on record.'],
      ]),
    );
    expect(usage).toMatchObject({ used: 5, messages: 6 });
    expect(
      server.printed.filter((l) => l.startsWith('[devserver] SMS to +2348011112222:')),
    ).toHaveLength(5);
  });

  it('sends no absence text while the school has them off', async () => {
    const day = await onWednesday();
    const s = await school();
    await server.client.control('POST', '/edit', {
      store: 'schools',
      id: s.school.id,
      set: { markAttendanceSettings: { smsOnAbsence: false } },
    });
    const out = await server.client.gql(
      print(BULK_MARK_ATTENDANCE),
      {
        input: {
          entries: [
            {
              student: s.students[0],
              class: s.sectionId,
              school: s.school.id,
              date: `${day}T00:00:00.000Z`,
              status: 'ABSENT',
            },
          ],
        },
      },
      s.school.token,
    );
    expect(out.errors).toBeUndefined();
    const usage = (await run('SMS_USAGE', {}, s.school.token)).data!.smsUsage as any;
    expect(usage).toMatchObject({ used: 0, messages: 0, recent: [] });
  });
});

describe('staff accountability', () => {
  async function withLessons() {
    const day = await onWednesday();
    const s = await school();
    const [ada, tunde] = s.teachers;
    const lesson = (teacher: string, status: string, extra: Record<string, unknown> = {}) => ({
      teacher,
      date: `${day}T00:00:00.000Z`,
      period: 1,
      timeStart: '08:00',
      timeEnd: '08:40',
      status,
      late: false,
      ...extra,
    });
    const seeded = await more({
      schoolId: s.school.id,
      records: {
        period_attendance: [
          lesson(tunde.id, 'PRESENT', { evidence: { methods: ['SELF'] } }),
          lesson(tunde.id, 'MISSED', {
            excuse: { reason: 'Sick', status: 'PENDING', requestedAt: `${day}T09:00:00.000Z` },
          }),
          lesson(tunde.id, 'SCHEDULED'),
          lesson(ada.id, 'PRESENT', { repConfirmation: { answer: 'YES' } }),
        ],
      },
    });
    return { day, s, lessons: seeded.records.period_attendance };
  }

  it("reads today's lessons with their summary, and the excuses waiting", async () => {
    const { s } = await withLessons();
    const today = (await run('STAFF_ACCOUNTABILITY_TODAY', {}, s.school.token)).data!
      .staffAccountabilityToday as any;
    expect(today.day).toBe('WEDNESDAY');
    expect(today.nowMinutes).toBe(600);
    expect(today.summary).toMatchObject({
      lessons: 4,
      present: 2,
      missed: 1,
      upcoming: 1,
      unconfirmed: 1,
    });
    expect(today.pendingExcuses.map((l: any) => l.excuse.reason)).toEqual(['Sick']);
    expect(today.lessons[0].teacher.firstName).toBeTruthy();
  });

  it('has no day at the weekend', async () => {
    const wed = await onWednesday();
    const s = await school();
    const sat = Date.parse(`${wed}T10:00:00.000Z`) + 3 * DAY_MS;
    await server.client.control('POST', '/clock', { dateSkewMs: sat - Date.now() });
    const today = (await run('STAFF_ACCOUNTABILITY_TODAY', {}, s.school.token)).data!
      .staffAccountabilityToday as any;
    expect(today.day).toBeNull();
  });

  it("reads today and the time now on the school's clock, in its time zone", async () => {
    const wed = await onWednesday();
    const s = await school();
    await setTimeZone(s.school.id, 'Asia/Tokyo');
    const today = async () =>
      (await run('STAFF_ACCOUNTABILITY_TODAY', {}, s.school.token)).data!
        .staffAccountabilityToday as any;
    // 10:00 UTC on Wednesday is 19:00 in Tokyo.
    expect(await today()).toMatchObject({ day: 'WEDNESDAY', nowMinutes: 19 * 60 });
    // 20:00 UTC on Friday is already Saturday there: no school day.
    await clockAt(Date.parse(`${wed}T20:00:00.000Z`) + 2 * DAY_MS);
    expect((await today()).day).toBeNull();
  });

  it('excuses a missed lesson once, and refuses a teacher without the permission', async () => {
    const { s, lessons } = await withLessons();
    const [, tunde] = s.teachers;
    const denied = await run('STAFF_ACCOUNTABILITY_TODAY', {}, tunde.token);
    expect(codeOf(denied)).toBe('FORBIDDEN');
    const excuse = { periodAttendance: lessons[1], approve: true, note: 'Get well' };
    const ok = await run('REVIEW_PERIOD_EXCUSE', excuse, s.teachers[0].token);
    expect(ok.data!.reviewPeriodExcuse).toMatchObject({
      status: 'EXCUSED',
      excuse: { status: 'APPROVED' },
    });
    expect(codeOf(await run('REVIEW_PERIOD_EXCUSE', excuse, s.school.token))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it('reports per person with flags, flagged people first', async () => {
    const { day, s } = await withLessons();
    const report = (
      await run(
        'STAFF_ACCOUNTABILITY_REPORT',
        { from: `${dayBefore(day, 7)}T00:00:00.000Z`, to: `${day}T00:00:00.000Z` },
        s.school.token,
      )
    ).data!.staffAccountabilityReport as any;
    expect(
      report.rows.map((r: any) => [r.staff.firstName, r.attendanceRate, r.flags.length > 0]),
    ).toEqual([
      ['Tunde', 50, true],
      ['Ada', 100, false],
    ]);
  });

  it('holds a check-in from a new phone until the admin approves it', async () => {
    await onWednesday();
    const s = await school();
    const [ada] = s.teachers;
    await server.client.control('POST', '/phone/check-in-device', {
      staffId: ada.id,
      deviceId: 'p1',
    });
    const refused = await server.client.control('POST', '/phone/check-in-device', {
      staffId: ada.id,
      deviceId: 'p2',
    });
    expect(refused.accepted).toBe(false);
    const waiting = (await run('STAFF_DEVICE_REQUESTS', {}, s.school.token)).data!
      .staffDeviceRequests as any[];
    expect(waiting.map((w) => w.staff.firstName)).toEqual(['Ada']);
    expect(codeOf(await run('APPROVE_STAFF_DEVICE_CHANGE', { staff: ada.id }, ada.token))).toBe(
      'FORBIDDEN',
    );
    const approved = await run('APPROVE_STAFF_DEVICE_CHANGE', { staff: ada.id }, s.school.token);
    expect(approved.data!.approveStaffDeviceChange).toBe(true);
    expect(
      (await run('STAFF_DEVICE_REQUESTS', {}, s.school.token)).data!.staffDeviceRequests,
    ).toEqual([]);
  });
});

describe('staff movement', () => {
  it('asks to leave, links the exit, and is answered by a reviewer', async () => {
    const day = await onWednesday();
    const s = await school();
    const [ada, tunde] = s.teachers;
    const input = {
      leaveAt: `${day}T11:00:00.000Z`,
      returnBy: `${day}T12:00:00.000Z`,
      reason: '  Hospital  ',
    };
    const back = await run(
      'REQUEST_MOVEMENT_PERMISSION',
      { input: { ...input, returnBy: input.leaveAt } },
      tunde.token,
    );
    expect(back.errors?.[0].message).toBe(
      "The time you'll be back must be after the time you leave.",
    );
    const sent = (await run('REQUEST_MOVEMENT_PERMISSION', { input }, tunde.token)).data!
      .requestMovementPermission as any;
    expect(sent).toMatchObject({
      kind: 'PLANNED',
      status: 'PENDING',
      reason: 'Hospital',
      canReview: false,
    });
    await server.client.control('POST', '/phone/movement', {
      staffId: tunde.id,
      eventType: 'EXITED',
      timestamp: `${day}T11:05:00.000Z`,
      distance: 420,
    });
    const waiting = (await run('SCHOOL_MOVEMENT_REQUESTS', { status: 'PENDING' }, ada.token)).data!
      .schoolMovementRequests as any;
    expect(waiting.items).toEqual([
      expect.objectContaining({ id: sent.id, canReview: true, movementEvent: 'EXITED' }),
    ]);
    const declineBlank = await run(
      'REVIEW_MOVEMENT_REQUEST',
      { id: sent.id, approve: false, note: ' ' },
      ada.token,
    );
    expect(codeOf(declineBlank)).toBe('BAD_USER_INPUT');
    const approved = (
      await run('REVIEW_MOVEMENT_REQUEST', { id: sent.id, approve: true }, ada.token)
    ).data!.reviewMovementRequest as any;
    expect(approved).toMatchObject({ status: 'APPROVED', reviewedByName: 'Ada Obi' });
    const mine = (await run('MY_MOVEMENT_REQUESTS', { limit: 100 }, tunde.token)).data!
      .myMovementRequests as any[];
    expect(mine.map((r) => r.status)).toEqual(['APPROVED']);
    const logs = (
      await run('GET_MY_MOVEMENT_LOGS', { input: { limit: 100, page: 1 } }, tunde.token)
    ).data!.getStaffMovementLogs as any;
    expect(logs.items[0].approvalRequest).toMatchObject({ status: 'APPROVED', kind: 'PLANNED' });
    expect(codeOf(await run('CANCEL_MOVEMENT_REQUEST', { id: sent.id }, tunde.token))).toBe(
      'BAD_USER_INPUT',
    );
  });

  it('a reason saved while a request waits updates that request', async () => {
    const day = await onWednesday();
    const s = await school();
    const [, tunde] = s.teachers;
    const log = (
      await server.client.control('POST', '/phone/movement', {
        staffId: tunde.id,
        eventType: 'EARLY_EXIT',
        timestamp: `${day}T13:00:00.000Z`,
      })
    ).log as any;
    const first = (
      await run(
        'SET_MOVEMENT_REASON',
        { logId: log.id, reason: 'Bank', requestApproval: true },
        tunde.token,
      )
    ).data!.setMovementReason as any;
    expect(first.approvalRequest).toMatchObject({
      kind: 'RECORDED',
      status: 'PENDING',
      reason: 'Bank',
    });
    const second = (
      await run(
        'SET_MOVEMENT_REASON',
        { logId: log.id, reason: 'Bank run', requestApproval: true },
        tunde.token,
      )
    ).data!.setMovementReason as any;
    expect(second.approvalRequest).toMatchObject({
      id: first.approvalRequest.id,
      reason: 'Bank run',
    });
    const all = (await run('SCHOOL_MOVEMENT_REQUESTS', {}, s.school.token)).data!
      .schoolMovementRequests as any;
    expect(all.total).toBe(1);
    const blank = await run('SET_MOVEMENT_REASON', { logId: log.id, reason: '   ' }, tunde.token);
    expect(codeOf(blank)).toBe('BAD_USER_INPUT');
    const withdrawn = (
      await run('CANCEL_MOVEMENT_REQUEST', { id: first.approvalRequest.id }, tunde.token)
    ).data!.cancelMovementRequest as any;
    expect(withdrawn.status).toBe('CANCELLED');
    expect(codeOf(await run('SCHOOL_MOVEMENT_REQUESTS', {}, tunde.token))).toBe('FORBIDDEN');
  });
});
