/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '../../../web/src/sync/operations/attendanceDocuments.js';
import {
  CANCEL_COVER_PLAN,
  MY_OPS_ITEMS,
  UPDATE_OPS_ITEM,
} from '../../../web/src/sync/operations/controlRoomDocuments.js';
import {
  OPS_ITEMS_CLOSED,
  OPS_ROOM,
  OPS_ROOM_STATS,
} from '../../../web/src/features/oversight/api/controlRoomDocuments.js';
import { UPDATE_OPS_ROOM_SETTINGS } from '../../../web/src/features/settings/api/controlRoomDocuments.js';
import {
  APPROVE_STAFF,
  STAFF_SELF_SIGNUP,
} from '../../../web/src/sync/operations/accountDocuments.js';
import {
  REQUEST_MOVEMENT_PERMISSION,
  REVIEW_MOVEMENT_REQUEST,
  APPROVE_STAFF_DEVICE_CHANGE,
} from '../../../web/src/features/attendance/api/oversightDocuments.js';
import {
  CREATE_WEEKLY_REPORT,
  SUBMIT_WEEKLY_REPORT,
} from '../../../web/src/features/reports/api/weeklyReportDocuments.js';
import {
  GRADE_DELETE,
  REVIEW_GRADE_DELETION,
} from '../../../web/src/features/grading/api/gradeReviewDocuments.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const ADA = id('7a', 1);
const MUSA = id('7a', 2);
/** The school's academic lead (a head of year) and its general support lead (operations). */
const TUNDE = id('7a', 3);
const KEMI = id('7a', 4);
const TERM = id('e1', 1);
const HOUR = 3_600_000;
const DAY = 24 * HOUR;
const CLASS = id('c1', 1);
const SEC_A = id('a1', 1);
const SEC_B = id('a1', 2);
const SEC_EMPTY = id('a1', 3);
const [EFE, BOLA, DAPO] = [1, 2, 3].map((n) => id('5d', n));
const MATHS = id('b1', 1);
const LESSON = id('1e', 1);
const PLAN = id('9c', 1);
const HALL = id('fa', 1);

/** A Wednesday on the school's clock, at the given time. */
const WEDNESDAY = '2026-03-04';
const at = (day: string, clock: string) => {
  const [y, m, d] = day.split('-').map(Number);
  const [h, min] = clock.split(':').map(Number);
  return new Date(y, m - 1, d, h, min);
};

/** A window in the hall reported broken on 1 March, which nobody has started on. */
const BROKEN_WINDOW = {
  facilities: [{ id: HALL, name: 'Main hall' }],
  maintenance_logs: [
    {
      ref: { model: 'Facility', id: HALL },
      issue: 'Broken window',
      status: 'PENDING',
      dateReported: at('2026-03-01', '10:00').toISOString(),
    },
  ],
};

describe("the Control Room's check", { timeout: 60_000 }, () => {
  const s = useServer();

  const standAt = (when: Date) =>
    s.client.control('POST', '/clock', { dateSkewMs: when.getTime() - Date.now() });

  /** Section A (Ada its class teacher) and B (none) have students; a third has none. */
  async function school(records: Record<string, readonly object[]> = {}, settings: object = {}) {
    await standAt(at(WEDNESDAY, '07:00'));
    const seeded = await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        markAttendanceSettings: { markAbsentAfter: '09:00' },
        ...settings,
      },
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC_A },
        {
          id: MUSA,
          email: 'musa@school.test',
          firstName: 'Musa',
          lastName: 'Bello',
          permissions: ['MONITOR_ATTENDANCE'],
        },
        {
          id: TUNDE,
          email: 'tunde@school.test',
          firstName: 'Tunde',
          lastName: 'Ola',
          permissions: ['ACADEMIC_QUALITY'],
        },
        {
          id: KEMI,
          email: 'kemi@school.test',
          firstName: 'Kemi',
          lastName: 'Ade',
          permissions: ['GENERAL_SUPPORT'],
        },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B, SEC_EMPTY] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A', classTeacher: ADA },
          { id: SEC_B, class: CLASS, section: 'B' },
          { id: SEC_EMPTY, class: CLASS, section: 'C' },
        ],
        subjects: [{ id: MATHS, name: 'Mathematics' }],
        terms: [{ id: TERM, name: 'Second Term', start: '2026-01-12', end: '2026-04-03' }],
        students: [
          { id: EFE, firstName: 'Efe', lastName: 'Okon', studentId: 'JS1-001', class: SEC_A },
          { id: BOLA, firstName: 'Bola', lastName: 'Ojo', studentId: 'JS1-002', class: SEC_A },
          { id: DAPO, firstName: 'Dapo', lastName: 'Eze', studentId: 'JS1-003', class: SEC_B },
        ],
        ...records,
      },
    });
    const as = callerOf(s.client);
    return {
      schoolId: seeded.school.id,
      joinCode: seeded.school.joinCode,
      admin: as(seeded.school.token),
      ada: as(seeded.teachers[0].token),
      musa: as(seeded.teachers[1].token),
      anyone: as(''),
    };
  }

  type Caller = Awaited<ReturnType<typeof school>>['admin'];
  const check = async (admin: Caller) => answerOf(await admin(OPS_ROOM, { refresh: true }));
  const byTitle = (room: any, title: string) => room.items.find((i: any) => i.title === title);
  const notices = async (recipient: string) =>
    ((await s.client.control('GET', '/records?store=notifications')).records as any[])
      .filter((n) => n.recipient === recipient)
      .map((n) => `${n.title}: ${n.message}`);

  it('opens an item per register not taken by the cut-off, passes it on and settles it', async () => {
    const w = await school();
    const A = 'Register of JSS 1 A not taken';
    const B = 'Register of JSS 1 B not taken';

    await standAt(at(WEDNESDAY, '08:59'));
    expect((await check(w.admin)).items).toEqual([]);

    await standAt(at(WEDNESDAY, '09:10'));
    let room = await check(w.admin);
    expect(room.items.map((i: any) => i.title).sort()).toEqual([A, B]);
    expect(byTitle(room, A)).toMatchObject({
      kind: 'REGISTER_LATE',
      kindLabel: 'Register not taken',
      group: 'ATTENDANCE',
      detail: 'No student of JSS 1 A is marked today. Class teacher: Ada Obi.',
      target: { kind: 'CLASS_ATTENDANCE', id: SEC_A },
      owner: { id: ADA, name: 'Ada Obi', isAdmin: false },
      dueAt: at(WEDNESDAY, '09:30').toISOString(),
      overdue: false,
      status: 'OPEN',
      escalationLevel: 0,
      fixedWhen: 'The register is taken.',
      canMarkDone: false,
      history: [expect.objectContaining({ action: 'OPENED' })],
    });
    expect(byTitle(room, A).escalationPath).toEqual([
      expect.objectContaining({ level: 0, label: 'Ada Obi', reached: true }),
      {
        level: 1,
        label: 'Attendance monitors',
        at: at(WEDNESDAY, '10:00').toISOString(),
        reached: false,
      },
      { level: 2, label: 'Admin', at: at(WEDNESDAY, '11:00').toISOString(), reached: false },
    ]);
    expect(byTitle(room, B).owner).toEqual({ id: w.schoolId, name: 'Admin', isAdmin: true });
    expect(room.summary).toMatchObject({ open: 2, overdue: 0, dueToday: 2 });
    // Ada sees hers under "Assigned to you"; the home panel counts both.
    expect(answerOf(await w.ada(MY_OPS_ITEMS)).map((i: any) => i.title)).toEqual([A]);
    expect(answerOf(await w.admin(OPS_ROOM_STATS)).summary).toMatchObject({ open: 2 });

    // The same check again changes nothing.
    expect((await check(w.admin)).items).toEqual(room.items);

    await standAt(at(WEDNESDAY, '09:31'));
    room = await check(w.admin);
    expect(byTitle(room, A)).toMatchObject({ overdue: true, escalationLevel: 0 });
    expect(byTitle(room, A).history.map((h: any) => h.action)).toEqual(['OPENED', 'OVERDUE']);
    expect(await notices(ADA)).toEqual([`Overdue: ${A} is past its deadline.`]);

    await standAt(at(WEDNESDAY, '10:01'));
    room = await check(w.admin);
    expect(byTitle(room, A)).toMatchObject({ escalationLevel: 1 });
    expect(byTitle(room, A).history.at(-1)).toMatchObject({
      action: 'ESCALATED',
      text: 'Passed to attendance monitors',
    });
    expect(await notices(MUSA)).toEqual([
      `Passed on to you: ${A} was not dealt with in time.`,
      `Passed on to you: ${B} was not dealt with in time.`,
    ]);
    expect(room.summary).toMatchObject({ open: 2, overdue: 2, escalated: 2 });

    await standAt(at(WEDNESDAY, '11:01'));
    room = await check(w.admin);
    expect(byTitle(room, A)).toMatchObject({ escalationLevel: 2 });
    expect((await notices(w.schoolId)).length).toBe(3); // B's overdue notice, then both at level 2

    // Ada takes her register: the next check sees it fixed.
    const day = `${WEDNESDAY}T00:00:00.000Z`;
    answerOf(
      await w.ada(BULK_MARK_ATTENDANCE, {
        input: {
          entries: [EFE, BOLA].map((student) => ({
            student,
            class: SEC_A,
            school: w.schoolId,
            date: day,
            status: 'PRESENT',
          })),
        },
      }),
    );
    room = await check(w.admin);
    expect(room.items.map((i: any) => i.title)).toEqual([B]);
    expect(room.summary).toMatchObject({ open: 1, fixedToday: 1 });
    expect(answerOf(await w.ada(MY_OPS_ITEMS))).toEqual([]);

    // The next morning, before the cut-off: B's day is over and it was never taken.
    await standAt(at('2026-03-05', '08:00'));
    room = await check(w.admin);
    expect(room.items).toEqual([]);
    expect(room.summary).toMatchObject({ open: 0, notDoneInTime: 1 });
    const closed = answerOf(await w.admin(OPS_ITEMS_CLOSED, { limit: 100 }));
    expect(closed.map((i: any) => [i.title, i.status, i.resolvedHow])).toEqual(
      expect.arrayContaining([
        [A, 'RESOLVED', 'CHECK'],
        [B, 'EXPIRED', 'EXPIRED'],
      ]),
    );
    expect(closed.find((i: any) => i.title === A).history.at(-1)).toMatchObject({
      action: 'RESOLVED',
      text: 'The register is taken.',
    });
  });

  it('keeps an owner and a deadline the administrator set by hand', async () => {
    const w = await school();
    await standAt(at(WEDNESDAY, '09:10'));
    const room = await check(w.admin);
    const item = byTitle(room, 'Register of JSS 1 B not taken');
    answerOf(await w.admin(UPDATE_OPS_ITEM, { id: item.id, input: { ownerId: ADA } }));
    const later = at(WEDNESDAY, '12:00').toISOString();
    answerOf(await w.admin(UPDATE_OPS_ITEM, { id: item.id, input: { dueAt: later } }));
    await standAt(at(WEDNESDAY, '10:30'));
    const again = byTitle(await check(w.admin), 'Register of JSS 1 B not taken');
    expect(again).toMatchObject({
      owner: { id: ADA, name: 'Ada Obi' },
      ownerSetByHand: true,
      dueAt: later,
      dueSetByHand: true,
      overdue: false,
      escalationLevel: 0,
    });
    expect(again.escalationPath[1].at).toBe(at(WEDNESDAY, '12:30').toISOString());
  });

  const LESSON_RECORD = {
    id: LESSON,
    teacher: ADA,
    classSection: SEC_A,
    subject: MATHS,
    date: `${WEDNESDAY}T00:00:00.000Z`,
    day: 'WEDNESDAY',
    period: 1,
    timeStart: '08:00',
    timeEnd: '08:40',
    status: 'SCHEDULED',
  };
  const PLAN_RECORD = {
    id: PLAN,
    date: WEDNESDAY,
    weekday: 'WEDNESDAY',
    teacherId: ADA,
    teacherName: 'Ada Obi',
    reason: 'MANUAL',
    status: 'PROPOSED',
    lessons: [],
    history: [{ at: at(WEDNESDAY, '07:00').toISOString(), action: 'proposed', byName: 'Admin' }],
  };

  it.each([
    [
      'a lesson started with nobody checked in',
      { period_attendance: [LESSON_RECORD] },
      {
        kind: 'LESSON_NO_TEACHER',
        title: 'No teacher in Mathematics with JSS 1 A, period 1',
        target: { kind: 'COVER', id: LESSON },
        owner: { id: ADA, name: 'Ada Obi', isAdmin: false },
        dueAt: at(WEDNESDAY, '08:10').toISOString(),
        overdue: true,
      },
    ],
    [
      'a cover plan waiting to be checked',
      { cover_plans: [PLAN_RECORD] },
      {
        kind: 'COVER_PLAN_CHECK',
        group: 'STAFF',
        title: 'Cover plan for Ada Obi to check',
        target: { kind: 'COVER_PLAN', id: PLAN },
        dueAt: at(WEDNESDAY, '08:00').toISOString(),
      },
    ],
    [
      'a maintenance issue nobody has started',
      BROKEN_WINDOW,
      {
        kind: 'MAINTENANCE_OPEN',
        group: 'OPERATIONS',
        title: 'Maintenance open: Broken window',
        target: { kind: 'MAINTENANCE', id: null },
        owner: expect.objectContaining({ isAdmin: true, name: 'Admin' }),
        dueAt: at('2026-03-04', '10:00').toISOString(),
      },
    ],
  ])('opens an item for %s, and none while its kind is off', async (_case, records, expected) => {
    const w = await school(records);
    // Registers are taken, so the kind under test is alone.
    answerOf(
      await w.admin(UPDATE_OPS_ROOM_SETTINGS, {
        kinds: [{ kind: 'REGISTER_LATE', enabled: false }],
      }),
    );
    await standAt(at(WEDNESDAY, '09:00'));
    const room = await check(w.admin);
    expect(room.items).toEqual([expect.objectContaining({ status: 'OPEN', ...expected })]);
    await s.client.control('POST', '/reset');
    const fresh = await school(records);
    answerOf(
      await fresh.admin(UPDATE_OPS_ROOM_SETTINGS, {
        kinds: [
          { kind: expected.kind, enabled: false },
          { kind: 'REGISTER_LATE', enabled: false },
        ],
      }),
    );
    await standAt(at(WEDNESDAY, '09:00'));
    expect((await check(fresh.admin)).items).toEqual([]);
  });

  it('settles a cover plan once it is cancelled, and checks nothing while the room is off', async () => {
    const w = await school({ cover_plans: [PLAN_RECORD] });
    await standAt(at(WEDNESDAY, '08:30'));
    const [item] = (await check(w.admin)).items;
    expect(item).toMatchObject({ kind: 'COVER_PLAN_CHECK', status: 'OPEN' });
    answerOf(await w.admin(CANCEL_COVER_PLAN, { id: PLAN }));
    const room = await check(w.admin);
    expect(room.items).toEqual([]);
    const [closed] = answerOf(await w.admin(OPS_ITEMS_CLOSED, { limit: 100 }));
    expect(closed).toMatchObject({ id: item.id, status: 'RESOLVED', resolvedHow: 'CHECK' });

    answerOf(await w.admin(UPDATE_OPS_ROOM_SETTINGS, { enabled: false }));
    await standAt(at(WEDNESDAY, '09:30'));
    const off = await check(w.admin);
    expect(off).toMatchObject({ enabled: false, items: [] });
  });

  it('runs on the scheduler as a minute passing would', async () => {
    const w = await school();
    await standAt(at(WEDNESDAY, '09:10'));
    const { runs } = (await s.client.control('POST', '/schedule/tick')) as any;
    expect(runs).toEqual(
      expect.arrayContaining([
        expect.objectContaining({
          job: 'control-room',
          school: w.schoolId,
          status: 'DONE',
          result: { opened: 2, fixed: 0, expired: 0, passedOn: 0 },
        }),
        expect.objectContaining({ job: 'school-alerts', school: w.schoolId, status: 'DONE' }),
      ]),
    );
    const stats = answerOf(await w.admin(OPS_ROOM_STATS));
    expect(stats.summary).toMatchObject({ open: 2 });
    expect(Date.parse(stats.asOf) - at(WEDNESDAY, '09:10').getTime()).toBeLessThan(10_000);
  });

  /** Only the given kinds looked for, so each test sees its own items alone. */
  const only = async (admin: Caller, ...kinds: string[]) =>
    answerOf(
      await admin(UPDATE_OPS_ROOM_SETTINGS, {
        kinds: ['REGISTER_LATE', 'LESSON_NO_TEACHER', 'APPROVAL_WAITING', 'REPORT_LATE']
          .filter((k) => !kinds.includes(k))
          .map((kind) => ({ kind, enabled: false })),
      }),
    );

  it('keeps a staff sign-up and a leave request waiting as approvals until they are decided', async () => {
    const w = await school();
    await only(w.admin, 'APPROVAL_WAITING');
    // A request counts from when the server stored it, on its own clock: the test stands at now.
    const t0 = Date.now();
    const after = (ms: number) => new Date(t0 + ms);
    await standAt(after(0));
    const signedUp = await w.anyone(STAFF_SELF_SIGNUP, {
      input: {
        joinCode: w.joinCode,
        staffType: 'TEACHER',
        firstName: 'Kola',
        lastName: 'Ade',
        email: 'kola@school.test',
        password: 'kolapass1',
      },
    });
    expect(answerOf(signedUp)).toMatchObject({ success: true });
    const kola = ((await s.client.control('GET', '/records?store=teachers')).records as any[]).find(
      (t) => t.email === 'kola@school.test',
    );
    const leave = answerOf(
      await w.ada(REQUEST_MOVEMENT_PERMISSION, {
        input: {
          leaveAt: after(HOUR).toISOString(),
          returnBy: after(2 * HOUR).toISOString(),
          reason: 'Bank errand for the school',
        },
      }),
    );

    let room = await check(w.admin);
    const signUp = byTitle(room, 'Teacher sign-up: Kola Ade');
    expect(signUp).toMatchObject({
      kind: 'APPROVAL_WAITING',
      group: 'APPROVALS',
      target: { kind: 'STAFF_PENDING', id: null },
      owner: { id: w.schoolId, name: 'Admin', isAdmin: true },
      dueAt: new Date(Date.parse(kola.createdAt) + 2 * DAY).toISOString(),
      status: 'OPEN',
    });
    expect(signUp.escalationPath.map((p: any) => p.label)).toEqual([
      'Admin',
      'Head of Year',
      'Admin',
    ]);
    expect(byTitle(room, 'Ada Obi asks to leave the school')).toMatchObject({
      target: { kind: 'STAFF_ATTENDANCE', id: null },
    });
    expect(room.groups.find((g: any) => g.key === 'APPROVALS')).toMatchObject({ open: 2 });

    // Two days past the deadline the head of year is told.
    await standAt(after(4 * DAY + 60_000));
    room = await check(w.admin);
    expect(byTitle(room, 'Teacher sign-up: Kola Ade')).toMatchObject({ escalationLevel: 1 });
    expect(await notices(TUNDE)).toContain(
      'Passed on to you: Teacher sign-up: Kola Ade was not dealt with in time.',
    );

    answerOf(await w.admin(APPROVE_STAFF, { id: kola.id }));
    answerOf(await w.musa(REVIEW_MOVEMENT_REQUEST, { id: leave.id, approve: true }));
    room = await check(w.admin);
    expect(room.items).toEqual([]);
    const closed = answerOf(await w.admin(OPS_ITEMS_CLOSED, { limit: 100 }));
    expect(closed.map((i: any) => [i.title, i.status])).toEqual(
      expect.arrayContaining([
        ['Teacher sign-up: Kola Ade', 'RESOLVED'],
        ['Ada Obi asks to leave the school', 'RESOLVED'],
      ]),
    );
  });

  const QUESTION_SET = id('9e', 1);
  const GRADE = id('9f', 1);
  type World = Awaited<ReturnType<typeof school>>;
  it.each([
    [
      "a teacher's request to delete a grade",
      {
        questions: [{ id: QUESTION_SET, teacher: ADA, subject: MATHS, title: 'Fractions' }],
        grade_records: [{ id: GRADE, student: EFE, question: QUESTION_SET, percentage: 40 }],
      },
      async (w: World) => {
        answerOf(await w.ada(GRADE_DELETE, { id: GRADE, reason: 'Entered for the wrong pupil' }));
      },
      {
        title: 'Request to delete a grade of Efe Okon',
        target: { kind: 'GRADE_DELETIONS', id: null },
      },
      async (w: World) => {
        answerOf(
          await w.admin(REVIEW_GRADE_DELETION, { input: { gradeId: GRADE, approve: false } }),
        );
      },
    ],
    [
      'a check-in from a new phone',
      {},
      async () => {
        for (const deviceId of ['phone-1', 'phone-2'])
          await s.client.control('POST', '/phone/check-in-device', { staffId: MUSA, deviceId });
      },
      { title: 'New phone to approve: Musa Bello', target: { kind: 'PHONES', id: null } },
      async (w: World) => {
        answerOf(await w.admin(APPROVE_STAFF_DEVICE_CHANGE, { staff: MUSA }));
      },
    ],
  ] as const)(
    'keeps %s waiting as an approval until it is decided',
    async (_c, records, ask, item, decide) => {
      const w = await school(records);
      await only(w.admin, 'APPROVAL_WAITING');
      await standAt(new Date());
      expect((await check(w.admin)).items).toEqual([]);
      await ask(w);
      expect((await check(w.admin)).items).toEqual([
        expect.objectContaining({ kind: 'APPROVAL_WAITING', status: 'OPEN', ...item }),
      ]);
      await decide(w);
      expect((await check(w.admin)).items).toEqual([]);
    },
  );

  it('opens an item for weekly reports not submitted by the end of their week, owned by the class teacher', async () => {
    const w = await school();
    await only(w.admin, 'REPORT_LATE');
    await standAt(at(WEDNESDAY, '10:00'));
    const report = answerOf(
      await w.ada(CREATE_WEEKLY_REPORT, {
        input: {
          school: w.schoolId,
          student: EFE,
          class: SEC_A,
          term: TERM,
          weekStart: '2026-03-02',
          teacherComments: 'Settling in well.',
        },
      }),
    );
    expect(report.status).toBe('DRAFT');

    await standAt(at('2026-03-06', '23:59'));
    expect((await check(w.admin)).items).toEqual([]);

    await standAt(at('2026-03-07', '00:01'));
    const room = await check(w.admin);
    expect(room.items).toEqual([
      expect.objectContaining({
        kind: 'REPORT_LATE',
        group: 'REPORTS',
        title: 'Weekly reports of JSS 1 A for the week of 2026-03-02 not submitted',
        count: 1,
        target: { kind: 'REPORTS_WEEKLY', id: SEC_A },
        owner: { id: ADA, name: 'Ada Obi', isAdmin: false },
        dueAt: at('2026-03-08', '00:00').toISOString(),
      }),
    ]);
    expect(answerOf(await w.ada(MY_OPS_ITEMS)).map((i: any) => i.kind)).toEqual(['REPORT_LATE']);

    answerOf(await w.ada(SUBMIT_WEEKLY_REPORT, { id: report.id }));
    expect((await check(w.admin)).items).toEqual([]);
    const [closed] = answerOf(await w.admin(OPS_ITEMS_CLOSED, { limit: 100 }));
    expect(closed).toMatchObject({ kind: 'REPORT_LATE', status: 'RESOLVED', resolvedHow: 'CHECK' });
  });

  it('tells the operations lead when an open maintenance job is passed on', async () => {
    const w = await school(BROKEN_WINDOW);
    await only(w.admin, 'MAINTENANCE_OPEN');
    await standAt(at('2026-03-07', '10:01'));
    const [item] = (await check(w.admin)).items;
    expect(item).toMatchObject({ escalationLevel: 1 });
    expect(item.history.at(-1)).toMatchObject({ text: 'Passed to operations lead' });
    expect(await notices(KEMI)).toEqual([
      'Passed on to you: Maintenance open: Broken window was not dealt with in time.',
    ]);
  });

  it("reads the day and the hour on the school's clock, in its time zone", async () => {
    const lagos = (clock: string) => new Date(`${WEDNESDAY}T${clock}:00.000+01:00`);
    const w = await school(
      { period_attendance: [{ ...LESSON_RECORD, timeStart: '08:30', timeEnd: '09:10' }] },
      { timezone: 'Africa/Lagos' },
    );
    await only(w.admin, 'LESSON_NO_TEACHER');
    await standAt(lagos('08:29'));
    let room = await check(w.admin);
    expect(room.live).toMatchObject({ lessonsNotStarted: 0 });
    expect(room.items).toEqual([]);

    await standAt(lagos('08:30'));
    room = await check(w.admin);
    expect(room.live).toMatchObject({ lessonsNotStarted: 1 });
    expect(room.items).toEqual([
      expect.objectContaining({
        kind: 'LESSON_NO_TEACHER',
        dueAt: lagos('08:40').toISOString(),
        day: WEDNESDAY,
      }),
    ]);
    expect(room.summary).toMatchObject({ dueToday: 1 });
  });
});
