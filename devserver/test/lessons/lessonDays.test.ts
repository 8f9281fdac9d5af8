/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { ADMIN_MATERIALIZE_DAY } from '../../../web/src/sync/operations/adminLessonDocuments.js';
import {
  ADMIN_MARK_ATTENDANCE,
  GET_ADMIN_PERIOD_ATTENDANCES,
} from '../../../web/src/features/attendance/api/adminLessonDocuments.js';
import {
  GET_SCHOOL_WORKLOAD_SUMMARY,
  GET_TEACHER_SCHEDULE_ADMIN,
} from '../../../web/src/features/staff/api/adminLessonDocuments.js';
import { codeOf, useServer } from '../support/harness.js';

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const ADA = 'e0000000000000000000000a';
const BEN = 'e0000000000000000000000b';
const MATHS = 'b0000000000000000000000a';
const ENGLISH = 'b0000000000000000000000b';
const LAB = 'f0000000000000000000000a';
const APPROVED = 'd0000000000000000000000a';
const PENDING = 'd0000000000000000000000b';
const TERM = '70000000000000000000000a';

const MONDAY = '2026-03-02';
const SATURDAY = '2026-03-07';

const lesson = (fields: Record<string, unknown>) => ({
  sourceTimetable: APPROVED,
  class: SEC_A,
  subject: MATHS,
  ...fields,
});

describe('lesson days and teacher weeks', () => {
  const s = useServer();

  async function school(opts: { termDates?: [string, string] } = {}) {
    const [start, end] = opts.termDates ?? ['2026-01-05', '2026-04-03'];
    const seeded = (await s.client.seed({
      teachers: [
        { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { id: BEN, email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A' },
          { id: SEC_B, class: CLASS, section: 'B' },
        ],
        subjects: [
          { id: MATHS, name: 'Mathematics' },
          { id: ENGLISH, name: 'English' },
        ],
        facilities: [{ id: LAB, name: 'Science Lab' }],
        terms: [{ id: TERM, name: 'Second Term', start, end }],
        timetables: [
          { id: APPROVED, class: SEC_A, status: 'APPROVED' },
          { id: PENDING, class: SEC_B, status: 'PENDING' },
        ],
        teacher_availability: [
          {
            teacher: ADA,
            fixedSchedules: [
              lesson({ day: 'MONDAY', period: 3, timeStart: '11:00 AM', timeEnd: '11:45 AM' }),
              lesson({
                day: 'MONDAY',
                period: 1,
                timeStart: '9:00 AM',
                timeEnd: '10:20 AM',
                facility: LAB,
              }),
              lesson({ day: 'WEDNESDAY', period: 2, timeStart: '8:00 AM', timeEnd: '8:40 AM' }),
              // a lesson of a timetable that is not approved yet does not count
              lesson({ day: 'MONDAY', period: 4, sourceTimetable: PENDING, class: SEC_B }),
            ],
          },
          {
            teacher: BEN,
            fixedSchedules: [
              lesson({
                day: 'MONDAY',
                period: 2,
                subject: ENGLISH,
                timeStart: '10:20 AM',
                timeEnd: '10:00 AM',
              }),
            ],
          },
        ],
      },
    })) as any;
    const admin = seeded.school.token as string;
    const adaToken = seeded.teachers.find((t: any) => t.id === ADA).token as string;
    const gql = (document: any, variables: Record<string, unknown> = {}, token = admin) =>
      s.client.gql(print(document), variables, token);
    return { gql, schoolId: seeded.school.id as string, adaToken };
  }

  const day = (key: string) => `${key}T00:00:00.000Z`;

  it("makes a school day's lesson records once, from approved timetables only", async () => {
    const { gql, schoolId } = await school();
    const first = await gql(ADMIN_MATERIALIZE_DAY, { date: day(MONDAY), school: schoolId });
    expect(first.errors).toBeUndefined();
    expect((first.data as any).materializeDayAttendance).toEqual({
      date: day(MONDAY),
      created: 3,
      existing: 0,
      skippedWeekend: false,
      outsideTerm: false,
    });
    const again = await gql(ADMIN_MATERIALIZE_DAY, { date: `${MONDAY}T15:30:00.000Z` });
    expect((again.data as any).materializeDayAttendance).toMatchObject({ created: 0, existing: 3 });

    const listed = await gql(GET_ADMIN_PERIOD_ATTENDANCES, {
      input: { dateFrom: day(MONDAY), dateTo: day(MONDAY), limit: 300, school: schoolId },
    });
    expect(listed.errors).toBeUndefined();
    const items = (listed.data as any).periodAttendances.items;
    expect(items.map((i: any) => [i.teacher.firstName, i.period, i.status])).toEqual([
      ['Ada', 1, 'SCHEDULED'],
      ['Ben', 2, 'SCHEDULED'],
      ['Ada', 3, 'SCHEDULED'],
    ]);
    expect(items[0]).toMatchObject({
      day: 'MONDAY',
      date: day(MONDAY),
      timeStart: '9:00 AM',
      classSection: { id: SEC_A, section: 'A' },
      subject: { id: MATHS, name: 'Mathematics' },
      facility: { id: LAB, name: 'Science Lab' },
    });
    const records = await s.client.control('GET', '/records?store=period_attendance');
    expect((records.records as any[]).map((r) => r.term)).toEqual([TERM, TERM, TERM]);
  });

  it.each([
    ['a Saturday', SATURDAY, undefined, { skippedWeekend: true, outsideTerm: false }],
    [
      'a weekday after the term',
      MONDAY,
      ['2026-01-05', '2026-02-27'],
      { skippedWeekend: false, outsideTerm: true },
    ],
  ] as const)('makes no lessons on %s', async (_what, key, termDates, flags) => {
    const { gql } = await school({ termDates: termDates as [string, string] | undefined });
    const answer = await gql(ADMIN_MATERIALIZE_DAY, { date: day(key) });
    expect((answer.data as any).materializeDayAttendance).toEqual({
      date: day(key),
      created: 0,
      existing: 0,
      ...flags,
    });
    const records = await s.client.control('GET', '/records?store=period_attendance');
    expect(records.records).toEqual([]);
  });

  it('refuses a day that is no date', async () => {
    const { gql } = await school();
    expect(codeOf(await gql(ADMIN_MATERIALIZE_DAY, { date: 'soon' }))).toBe('BAD_USER_INPUT');
  });

  it('marks a lesson and filters the board by status and teacher', async () => {
    const { gql, schoolId, adaToken } = await school();
    await gql(ADMIN_MATERIALIZE_DAY, { date: day(MONDAY) });
    const mark = (fields: Record<string, unknown>, token?: string) =>
      gql(
        ADMIN_MARK_ATTENDANCE,
        {
          input: {
            teacher: ADA,
            classSection: SEC_A,
            day: 'MONDAY',
            period: 1,
            date: day(MONDAY),
            checkInByModel: 'School',
            ...fields,
          },
        },
        token,
      );
    const marked = await mark({ status: 'PRESENT' });
    expect(marked.errors).toBeUndefined();
    expect((marked.data as any).markPeriodAttendance).toMatchObject({
      period: 1,
      status: 'PRESENT',
    });
    expect((marked.data as any).markPeriodAttendance.checkInAt).toEqual(expect.any(String));

    const list = async (input: Record<string, unknown>) =>
      (
        (
          await gql(GET_ADMIN_PERIOD_ATTENDANCES, {
            input: { dateFrom: day(MONDAY), dateTo: day(MONDAY), school: schoolId, ...input },
          })
        ).data as any
      ).periodAttendances.items.map((i: any) => `${i.teacher.firstName} P${i.period}`);
    expect(await list({ status: 'SCHEDULED' })).toEqual(['Ben P2', 'Ada P3']);
    expect(await list({ status: 'PRESENT' })).toEqual(['Ada P1']);
    expect(await list({ teacher: BEN })).toEqual(['Ben P2']);

    expect(codeOf(await mark({ status: 'MAYBE' }))).toBe('BAD_USER_INPUT');
    expect(codeOf(await mark({ status: 'ABSENT', period: 9 }))).toBe('NOT_FOUND');
    expect(codeOf(await mark({ status: 'ABSENT' }, adaToken))).toBe('FORBIDDEN');
  });

  it('shows a teacher only their own lessons', async () => {
    const { gql, adaToken } = await school();
    await gql(ADMIN_MATERIALIZE_DAY, { date: day(MONDAY) }, adaToken);
    const own = await gql(
      GET_ADMIN_PERIOD_ATTENDANCES,
      { input: { dateFrom: day(MONDAY), dateTo: day(MONDAY) } },
      adaToken,
    );
    expect((own.data as any).periodAttendances.items.map((i: any) => i.teacher.id)).toEqual([
      ADA,
      ADA,
    ]);
    const other = await gql(
      GET_ADMIN_PERIOD_ATTENDANCES,
      { input: { dateFrom: day(MONDAY), teacher: BEN } },
      adaToken,
    );
    expect(codeOf(other)).toBe('FORBIDDEN');
  });

  it("ranks the teachers' loads and lays out a teacher's week", async () => {
    const { gql, adaToken } = await school();
    const summary = await gql(GET_SCHOOL_WORKLOAD_SUMMARY, { term: TERM });
    expect(summary.errors).toBeUndefined();
    expect((summary.data as any).schoolWorkloadSummary).toEqual({
      term: { id: TERM, name: 'Second Term' },
      teachers: [
        {
          teacher: { id: ADA, firstName: 'Ada', lastName: 'Obi' },
          totalPeriods: 3,
          // 80 + 45 minutes on Monday, 40 on Wednesday
          totalHours: 2.75,
          byDay: [
            { day: 'MONDAY', hours: 2.08 },
            { day: 'WEDNESDAY', hours: 0.67 },
          ],
        },
        {
          // a lesson ending before it starts is a period of no hours
          teacher: { id: BEN, firstName: 'Ben', lastName: 'Eze' },
          totalPeriods: 1,
          totalHours: 0,
          byDay: [{ day: 'MONDAY', hours: 0 }],
        },
      ],
    });

    const week = await gql(GET_TEACHER_SCHEDULE_ADMIN, { teacherId: ADA });
    expect(week.errors).toBeUndefined();
    const schedule = (week.data as any).teacherSchedule;
    expect(schedule.totalPeriods).toBe(3);
    expect(schedule.days.map((d: any) => d.day)).toEqual([
      'MONDAY',
      'TUESDAY',
      'WEDNESDAY',
      'THURSDAY',
      'FRIDAY',
    ]);
    expect(schedule.days[0].periods).toEqual([
      {
        period: 1,
        className: 'JSS 1 A',
        timeStart: '9:00 AM',
        timeEnd: '10:20 AM',
        event: null,
        subject: { id: MATHS, name: 'Mathematics' },
        facility: { id: LAB, name: 'Science Lab' },
      },
      expect.objectContaining({ period: 3, facility: null }),
    ]);
    expect(schedule.days[1].periods).toEqual([]);

    expect(codeOf(await gql(GET_SCHOOL_WORKLOAD_SUMMARY, {}, adaToken))).toBe('FORBIDDEN');
    expect(codeOf(await gql(GET_TEACHER_SCHEDULE_ADMIN, { teacherId: BEN }, adaToken))).toBe(
      'FORBIDDEN',
    );
    const own = await gql(GET_TEACHER_SCHEDULE_ADMIN, { teacherId: ADA }, adaToken);
    expect((own.data as any).teacherSchedule.totalPeriods).toBe(3);
    expect(codeOf(await gql(GET_TEACHER_SCHEDULE_ADMIN, { teacherId: CLASS }))).toBe('NOT_FOUND');
  });
});
