/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import {
  SCHOOL_DAY_TODAY,
  UPCOMING_SCHOOL_ITEMS,
} from '../../../web/src/sync/operations/scheduleDocuments.js';
import {
  CHECK_IN_TO_PERIOD,
  GET_PERIOD_ATTENDANCES,
  GET_TEACHER_ATTENDANCE_RATE,
  GET_TEACHER_WORKLOAD,
} from '../../../web/src/features/timetables/api/scheduleDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { clockAt, schoolZone } from '../support/schoolZone.js';

const SEC = 'a0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';
const TEACHER = 'e0000000000000000000000a';
const OTHER = 'e0000000000000000000000b';
const LESSON = 'f0000000000000000000000a';
const OTHERS_LESSON = 'f0000000000000000000000b';
const PAPER = 'd0000000000000000000000a';
const EXAM = 'd0000000000000000000000b';
const MATHS = 'b0000000000000000000000a';
const SESSION = 'b0000000000000000000000b';
const TERM = 'b0000000000000000000000c';
/** What a calendar entry made on the events page carries besides its title and type. */
const ENTRY = { description: 'On the school calendar', category: 'ACADEMIC' };

// Wednesday 4 March 2026 on the server's own calendar.
const day = (h = 12, m = 0, date = 4) => new Date(2026, 2, date, h, m);
const utcMidnight = (date = 4) => `2026-03-${String(date).padStart(2, '0')}T00:00:00.000Z`;

/** The teacher's lesson from 09:00 to 09:40 on Wednesday 4 March, not yet checked in to. */
const lessonAtNine = (more: Record<string, unknown> = {}) => ({
  id: LESSON,
  teacher: TEACHER,
  classSection: SEC,
  date: utcMidnight(),
  period: 1,
  timeStart: '09:00',
  timeEnd: '09:40',
  status: 'SCHEDULED',
  ...more,
});

describe('the teacher school day', () => {
  const s = useServer();

  async function school(records: Record<string, unknown[]> = {}) {
    const seeded = (await s.client.seed({
      teachers: [
        { id: TEACHER, email: 't1@school.test', password: 'teachpass' },
        { id: OTHER, email: 't2@school.test', password: 'teachpass' },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
        ...records,
      },
    })) as any;
    const tokens = {
      admin: seeded.school.token as string,
      teacher: seeded.teachers.find((t: any) => t.id === TEACHER).token as string,
      other: seeded.teachers.find((t: any) => t.id === OTHER).token as string,
    };
    const gql = (document: any, variables: Record<string, unknown>, token: string): Promise<any> =>
      s.client.gql(print(document), variables, token);
    return { tokens, gql, schoolId: seeded.school.id as string };
  }

  const at = (when: Date) =>
    s.client.control('POST', '/clock', { dateSkewMs: when.getTime() - Date.now() });

  it('names weekends, holidays and days outside the terms', async () => {
    const { tokens, gql } = await school({
      terms: [{ name: 'First Term', start: '2026-01-12', end: '2026-04-03' }],
      events: [
        {
          title: 'Founders Day',
          type: 'HOLIDAY',
          startDate: '2026-03-05',
          endDate: '2026-03-06',
          ...ENTRY,
        },
        { title: 'Sports', type: 'SPORTS', startDate: '2026-03-04', ...ENTRY },
      ],
    });
    const cases: Array<[Date, Record<string, unknown>]> = [
      [day(10, 0, 4), { isSchoolDay: true, reason: null, day: 'WEDNESDAY' }],
      [day(10, 0, 7), { isSchoolDay: false, reason: 'WEEKEND', label: null }],
      [day(10, 0, 6), { isSchoolDay: false, reason: 'HOLIDAY', label: 'Founders Day' }],
      [new Date(2026, 3, 7, 10), { isSchoolDay: false, reason: 'OUTSIDE_TERM' }],
    ];
    for (const [when, expected] of cases) {
      await at(when);
      const a = await gql(SCHOOL_DAY_TODAY, {}, tokens.teacher);
      expect(a.data.schoolDayToday).toMatchObject(expected);
    }
  });

  it('opens check-in before the start, marks it late after the start and closes it at the end', async () => {
    const lesson = (id: string, teacher: string) => ({
      id,
      teacher,
      classSection: SEC,
      subject: MATHS,
      date: utcMidnight(),
      day: 'WEDNESDAY',
      period: 2,
      timeStart: '09:00',
      timeEnd: '09:40',
      status: 'SCHEDULED',
    });
    const { tokens, gql } = await school({
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      period_attendance: [lesson(LESSON, TEACHER), lesson(OTHERS_LESSON, OTHER)],
    });
    const checkIn = (id: string, token = tokens.teacher) =>
      gql(CHECK_IN_TO_PERIOD, { input: { periodAttendance: id } }, token);

    await at(day(8, 45));
    let a = await checkIn(LESSON);
    expect(a.errors?.[0].message).toBe('Check-in for this lesson has not opened yet.');

    await at(day(9, 41));
    a = await checkIn(LESSON);
    expect(a.errors?.[0].message).toBe('This lesson has ended; check-in is closed.');

    await at(day(8, 52));
    a = await checkIn(OTHERS_LESSON);
    expect(codeOf(a)).toBe('FORBIDDEN');
    a = await checkIn(LESSON);
    expect(a.errors).toBeUndefined();
    expect(a.data.checkInToPeriod).toMatchObject({ id: LESSON, status: 'PRESENT', late: false });
    a = await checkIn(LESSON);
    expect(a.errors?.[0].message).toBe('You have already checked in to this lesson.');

    await at(day(9, 5));
    a = await checkIn(OTHERS_LESSON, tokens.other);
    expect(a.data.checkInToPeriod).toMatchObject({ status: 'PRESENT', late: true });

    const page = await gql(
      GET_PERIOD_ATTENDANCES,
      { input: { dateFrom: utcMidnight(), dateTo: utcMidnight() } },
      tokens.teacher,
    );
    expect(page.data.periodAttendances.items).toHaveLength(1);
    expect(page.data.periodAttendances.items[0]).toMatchObject({
      id: LESSON,
      status: 'PRESENT',
      classSection: { id: SEC, section: 'A' },
      subject: { id: MATHS, name: 'Mathematics' },
    });
    const rate = await gql(GET_TEACHER_ATTENDANCE_RATE, {}, tokens.teacher);
    expect(rate.data.teacherAttendanceRate).toMatchObject({ present: 1, scheduled: 0, rate: 1 });
  });

  it('opens check-in as early as the check-in policy says', async () => {
    const { tokens, gql, schoolId } = await school({ period_attendance: [lessonAtNine()] });
    const policy = await s.client.gql(
      `mutation($input: AttendanceSettingsUpdate!) { attendanceSettingsUpdate(input: $input) { id } }`,
      { input: { id: schoolId, teacherAttendancePolicy: { checkInOpensMinutesBefore: 30 } } },
      tokens.admin,
    );
    expect(policy.errors).toBeUndefined();
    await at(day(8, 25));
    let a = await gql(CHECK_IN_TO_PERIOD, { input: { periodAttendance: LESSON } }, tokens.teacher);
    expect(a.errors?.[0].message).toBe('Check-in for this lesson has not opened yet.');
    await at(day(8, 35));
    a = await gql(CHECK_IN_TO_PERIOD, { input: { periodAttendance: LESSON } }, tokens.teacher);
    expect(a.data.checkInToPeriod).toMatchObject({ status: 'PRESENT', late: false });
  });

  it("counts the teacher's weekly load from the approved timetables", async () => {
    const TIMETABLE = 'f1000000000000000000000a';
    const GONE = 'f1000000000000000000000b';
    const lessonOf = (fields: Record<string, unknown>) => ({
      class: SEC,
      subject: MATHS,
      sourceTimetable: TIMETABLE,
      ...fields,
    });
    const { tokens, gql } = await school({
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      timetables: [
        { id: TIMETABLE, class: SEC, status: 'APPROVED' },
        { id: GONE, class: SEC, status: 'DISAPPROVED' },
      ],
      teacher_availability: [
        {
          teacher: TEACHER,
          fixedSchedules: [
            lessonOf({ day: 'MONDAY', period: 1, timeStart: '8:00 AM', timeEnd: '9:00 AM' }),
            lessonOf({ day: 'MONDAY', period: 2, timeStart: '9:00 AM', timeEnd: '9:30 AM' }),
            lessonOf({ day: 'TUESDAY', period: 1, timeStart: '8:00 AM', timeEnd: '9:00 AM' }),
            lessonOf({
              day: 'FRIDAY',
              period: 1,
              timeStart: '8:00 AM',
              timeEnd: '9:00 AM',
              sourceTimetable: GONE,
            }),
          ],
        },
      ],
    });
    const a = await gql(GET_TEACHER_WORKLOAD, {}, tokens.teacher);
    expect(a.errors).toBeUndefined();
    expect(a.data.teacherWorkload).toMatchObject({
      totalPeriods: 3,
      totalHours: 2.5,
      byDay: [
        { day: 'MONDAY', hours: 1.5 },
        { day: 'TUESDAY', hours: 1 },
      ],
      byClass: [{ periods: 3, classSection: { id: SEC, section: 'A' } }],
      bySubject: [{ periods: 3, subject: { id: MATHS, name: 'Mathematics' } }],
    });
    const other = await gql(GET_TEACHER_WORKLOAD, { teacherId: OTHER }, tokens.teacher);
    expect(codeOf(other)).toBe('FORBIDDEN');
  });

  it('lists the coming events and exam papers of the asked days in order', async () => {
    const { tokens, gql } = await school({
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      sessions: [{ id: SESSION, year: 2025, terms: [TERM] }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      exams: [{ id: EXAM, name: 'First Term Examination', session: SESSION, term: TERM }],
      exam_types: [{ id: PAPER, exam: EXAM, type: 'Paper 1', subjects: [MATHS] }],
      events: [
        { title: 'Old news', type: 'MEETING', startDate: '2026-03-01', ...ENTRY },
        {
          title: 'Paper 1',
          type: 'EXAM',
          startDate: '2026-03-09',
          startTime: new Date(2026, 2, 9, 9).toISOString(),
          ref: { id: PAPER, model: 'ExamType' },
          description: 'Paper 1 of the First Term Examination',
          category: 'ASSESSMENT',
        },
        {
          title: 'PTA meeting',
          type: 'MEETING',
          startDate: '2026-03-05',
          importance: 'HIGH',
          location: 'Hall',
          ...ENTRY,
        },
        { title: 'Far away', type: 'MEETING', startDate: '2026-04-20', ...ENTRY },
      ],
    });
    await at(day(10));
    const a = await gql(UPCOMING_SCHOOL_ITEMS, { days: 14 }, tokens.teacher);
    expect(a.data.upcomingSchoolItems.map((i: any) => i.title)).toEqual(['PTA meeting', 'Paper 1']);
    expect(a.data.upcomingSchoolItems[0]).toMatchObject({
      kind: 'EVENT',
      importance: 'HIGH',
      location: 'Hall',
      allDay: true,
    });
    expect(a.data.upcomingSchoolItems[1]).toMatchObject({
      kind: 'EXAM',
      allDay: false,
      examId: EXAM,
      examName: 'First Term Examination',
      subjects: ['Mathematics'],
    });
    const bad = await gql(UPCOMING_SCHOOL_ITEMS, { days: 0 }, tokens.teacher);
    expect(codeOf(bad)).toBe('BAD_USER_INPUT');
  });

  // At 12:30 UTC on Friday 6 March Auckland is on Saturday; at 03:00 UTC on Saturday 7 March Los
  // Angeles is still on Friday.
  it.each([
    ['Pacific/Auckland', '2026-03-06T12:30:00Z', 'SATURDAY', 'SECOND', ['Saturday', 'Sunday']],
    ['America/Los_Angeles', '2026-03-07T03:00:00Z', 'FRIDAY', 'FIRST', ['Friday', 'Saturday']],
  ])(
    'a school in %s at %s is on %s, in its %s term, with the days ahead from then',
    async (zone, when, weekday, term, upcoming) => {
      const FIRST = 'ab000000000000000000000a';
      const SECOND = 'ab000000000000000000000b';
      const record = (id: string, termId: string, status: string) =>
        lessonAtNine({ id, term: termId, date: utcMidnight(2), status });
      const { tokens, gql, schoolId } = await school({
        terms: [
          { id: FIRST, name: 'First Term', start: '2026-01-12', end: '2026-03-06' },
          { id: SECOND, name: 'Second Term', start: '2026-03-07', end: '2026-04-30' },
        ],
        events: ['Thursday', 'Friday', 'Saturday', 'Sunday', 'Monday'].map((title, i) => ({
          title,
          type: 'MEETING',
          startDate: `2026-03-0${5 + i}`,
          ...ENTRY,
        })),
        period_attendance: [
          record(LESSON, FIRST, 'PRESENT'),
          record(OTHERS_LESSON, SECOND, 'ABSENT'),
        ],
      });
      await schoolZone(s.client, schoolId, zone);
      await clockAt(s.client, when);
      const today = (await gql(SCHOOL_DAY_TODAY, {}, tokens.teacher)).data.schoolDayToday;
      expect(today.day).toBe(weekday);
      expect(today.isSchoolDay).toBe(weekday === 'FRIDAY');
      const items = await gql(UPCOMING_SCHOOL_ITEMS, { days: 1 }, tokens.teacher);
      expect(items.data.upcomingSchoolItems.map((i: any) => i.title)).toEqual(upcoming);
      const rate = (await gql(GET_TEACHER_ATTENDANCE_RATE, {}, tokens.teacher)).data
        .teacherAttendanceRate;
      expect([rate.present, rate.absent]).toEqual(term === 'FIRST' ? [1, 0] : [0, 1]);
    },
  );

  // A lesson at 09:00 on Wednesday 4 March in the school's zone: 20:00 UTC the day before in
  // Auckland, 17:00 UTC that day in Los Angeles.
  it.each([
    ['Pacific/Auckland', '2026-03-03T19:55:00Z', { status: 'PRESENT', late: false }],
    ['Pacific/Auckland', '2026-03-03T20:05:00Z', { status: 'PRESENT', late: true }],
    ['Pacific/Auckland', '2026-03-04T08:55:00Z', 'This lesson has ended; check-in is closed.'],
    ['America/Los_Angeles', '2026-03-04T16:55:00Z', { status: 'PRESENT', late: false }],
    ['America/Los_Angeles', '2026-03-04T08:55:00Z', 'Check-in for this lesson has not opened yet.'],
  ])('a school in %s opens a 09:00 lesson on its own clock: at %s', async (zone, when, outcome) => {
    const { tokens, gql, schoolId } = await school({ period_attendance: [lessonAtNine()] });
    await schoolZone(s.client, schoolId, zone);
    await clockAt(s.client, when);
    const a = await gql(
      CHECK_IN_TO_PERIOD,
      { input: { periodAttendance: LESSON } },
      tokens.teacher,
    );
    if (typeof outcome === 'string') expect(a.errors?.[0].message).toBe(outcome);
    else expect(a.data?.checkInToPeriod, JSON.stringify(a.errors)).toMatchObject(outcome);
  });
});
