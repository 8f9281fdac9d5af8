/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  MY_STAFF_ANALYTICS,
  SCHOOL_ANALYTICS_ONLINE,
} from '../../../web/src/features/analytics/api/analyticsDocuments.js';
import * as sports from '../../../web/src/features/community/api/sportsDocuments.js';
import {
  CREATE_LEARNING_CONTENT,
  SET_LEARNING_CONTENT_PUBLISHED,
  SUBMIT_LEARNING_CONTENT,
} from '../../../web/src/features/lessons/api/learningContentDocuments.js';
import {
  CREATE_PARENT,
  CREATE_PARENT_STUDENT_LINK,
} from '../../../web/src/features/students/api/parentDocuments.js';
import {
  CREATE_SOCIAL_POST,
  PUBLISH_SOCIAL_POST,
} from '../../../web/src/features/community/api/socialDocuments.js';
import { AWARD_HOUSE_POINTS } from '../../../web/src/sync/operations/studentPageDocuments.js';
import { answerOf, callerOf } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';

const id = (n: number) => n.toString(16).padStart(24, '0');
const SESSION = id(1);
const FIRST = id(2);
const SECOND = id(3);
const TEACHER = id(4);
const OTHER_TEACHER = id(5);
const STAFF = id(6);
const STUDENT = id(7);

const RED = 'house-red';
const BLUE = 'house-blue';
const ADA = id(20);
const BOLA = id(21);

const tilesOf = (section: any) =>
  Object.fromEntries(section.tiles.map((t: any) => [t.label, t.value]));

describe('server-only analytics sections', { timeout: 60_000 }, () => {
  const s = useServer();

  /** A school in its 2025/2026 session with two dated terms, two students and two houses. */
  async function school() {
    const seeded: any = await s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        sessionId: SESSION,
        houses: [
          { id: RED, name: 'Red' },
          { id: BLUE, name: 'Blue' },
        ],
      },
      teachers: [{ id: TEACHER, email: 'ada@school.test' }],
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 0 }],
        terms: [
          { id: FIRST, name: 'First', session: SESSION, start: '2025-09-08', end: '2025-12-12' },
          { id: SECOND, name: 'Second', session: SESSION, start: '2026-01-05', end: '2026-04-03' },
        ],
        students: [
          {
            id: ADA,
            firstName: 'Ada',
            lastName: 'Eze',
            studentId: 'JS1-001',
            sex: 'FEMALE',
            house: 'Red',
          },
          {
            id: BOLA,
            firstName: 'Bola',
            lastName: 'Ade',
            studentId: 'JS1-002',
            sex: 'FEMALE',
            house: 'Blue',
          },
        ],
      },
    });
    const admin = seeded.school.token as string;
    const schoolId = seeded.school.id as string;
    const op = async (doc: any, variables: Record<string, unknown>, token = admin) => {
      const out = await callerOf(s.client)(token)(doc, variables);
      expect(out.errors).toBeUndefined();
      return out.data as any;
    };
    const control = (path: string, body: Record<string, unknown>) =>
      s.client.control('POST', path, body);
    const sections = async (variables: Record<string, unknown> = {}) =>
      Object.fromEntries(
        answerOf(await callerOf(s.client)(admin)(SCHOOL_ANALYTICS_ONLINE, variables)).map(
          (x: any) => [x.key, x],
        ),
      );
    return { admin, schoolId, teacher: seeded.teachers[0].token, op, control, sections };
  }
  type World = Awaited<ReturnType<typeof school>>;

  /** A counting meet in which Ada (Red) beats Bola (Blue) in the one race. */
  async function sportsDay(w: World) {
    const meetId = (
      await w.op(sports.CREATE_SPORTS_MEET, {
        input: { name: 'Sports Day', startDate: '2025-10-10T00:00:00.000Z' },
      })
    ).createSportsMeet.id;
    await w.op(sports.UPDATE_SPORTS_MEET, {
      id: meetId,
      input: { houses: [RED, BLUE], pointsTable: [12, 9], countsTowardHouseCup: true },
    });
    const eventId = (
      await w.op(sports.CREATE_SPORTS_EVENT, { meetId, input: { name: '100m', gender: 'FEMALE' } })
    ).createSportsEvent.id;
    const results = [];
    for (const [studentId, houseId, position] of [
      [ADA, RED, 1],
      [BOLA, BLUE, 2],
    ] as const) {
      const athleteId = (
        await w.op(sports.ADD_SPORTS_ATHLETE, { meetId, input: { studentId, houseId } })
      ).addSportsAthlete.id;
      const entryId = (await w.op(sports.ADD_SPORTS_ENTRY, { eventId, athleteId })).addSportsEntry
        .id;
      results.push({ entryId, position });
    }
    await w.op(sports.SAVE_SPORTS_EVENT_RESULTS, { eventId, results });
  }

  const cases: [string, string, (w: World) => Promise<void>, Record<string, string>][] = [
    [
      'gate scans and the texts sent',
      'gate',
      async (w) => {
        await w.control('/gate-scan', { student: ADA, at: '2025-09-10T07:10:00.000Z' });
        await w.control('/gate-scan', { student: ADA, at: '2025-09-11T08:20:00.000Z', late: true });
        await w.control('/gate-scan', { student: BOLA, at: '2025-09-11T07:05:00.000Z' });
        await w.control('/sms/sent', { school: w.schoolId, kind: 'ABSENCE', units: 2 });
        await w.control('/sms/sent', { school: w.schoolId, kind: 'ABSENCE', status: 'FAILED' });
      },
      {
        'Gate scans': '3',
        'Students scanned': '2',
        'Late arrivals': '1',
        'Absence texts sent': '1',
        'Texts not delivered': '1',
        'Text units used': '3',
      },
    ],
    [
      'content, self-quizzes and reading',
      'learning',
      async (w) => {
        const content = { type: 'FACT', title: 'Why the sky is blue', body: '<p>Light.</p>' };
        const made = (await w.op(CREATE_LEARNING_CONTENT, { input: content }))
          .createLearningContent;
        await w.op(SET_LEARNING_CONTENT_PUBLISHED, { id: made.id, isPublished: true });
        const theirs = (await w.op(CREATE_LEARNING_CONTENT, { input: content }, w.teacher))
          .createLearningContent;
        await w.op(SUBMIT_LEARNING_CONTENT, { id: theirs.id }, w.teacher);
        await w.control('/engagement/activity', {
          studentId: ADA,
          action: 'BOOK_COMPLETED',
          count: 2,
        });
        await w.control('/engagement/activity', {
          studentId: BOLA,
          action: 'READ_ALONG_COMPLETED',
        });
        await w.control('/engagement/self-quiz', { studentId: ADA, score: 3, totalQuestions: 4 });
        await w.control('/engagement/self-quiz', { studentId: BOLA, score: 1, totalQuestions: 2 });
      },
      {
        'Published content': '1',
        'Waiting for review': '1',
        'Self-quizzes taken': '2',
        'Average self-quiz score': '62.5%',
        'Books finished': '3',
      },
    ],
    [
      'what students did in the app, house points and prizes',
      'points',
      async (w) => {
        await w.control('/engagement/activity', {
          studentId: ADA,
          action: 'QUIZ_RUSH',
          count: 3,
          xp: 9,
        });
        await w.control('/engagement/activity', {
          studentId: BOLA,
          action: 'BOOK_COMPLETED',
          xp: 20,
        });
        await w.op(AWARD_HOUSE_POINTS, {
          schoolId: w.schoolId,
          houseId: RED,
          amount: 10,
          reason: 'Quiz',
        });
      },
      {
        Activities: '4',
        'XP earned': '29',
        'Students taking part': '2',
        'Challenges finished': '0',
        'House points given': '10',
        'Prize requests': '0',
      },
    ],
    [
      'a sports meet',
      'sports',
      sportsDay,
      { Meets: '1', Events: '1', 'Events completed': '1', Athletes: '2', 'Medals won': '2' },
    ],
    [
      'parents, enquiries and posts',
      'family',
      async (w) => {
        const parent = (
          await w.op(CREATE_PARENT, {
            input: { name: 'Mrs Eze', email: 'eze@home.test', password: 'parentpass' },
          })
        ).createParent;
        await w.op(CREATE_PARENT, {
          input: { name: 'Mr Ade', email: 'ade@home.test', password: 'parentpass' },
        });
        await w.op(CREATE_PARENT_STUDENT_LINK, {
          parentId: parent.id,
          studentId: ADA,
          relationship: 'GUARDIAN',
        });
        await w.control('/website/submission', {
          schoolId: w.schoolId,
          type: 'ADMISSION',
          name: 'Mr Obi',
        });
        const post = (
          await w.op(CREATE_SOCIAL_POST, {
            input: {
              school: w.schoolId,
              title: 'Open day',
              description: 'Come and see the school.',
              startDate: '2025-10-01',
            },
          })
        ).createSocialPost;
        await w.op(PUBLISH_SOCIAL_POST, { id: post.id });
      },
      {
        'Parent accounts': '2',
        'Parents linked to a child': '1',
        'Link requests waiting': '0',
        'Website enquiries': '1',
        'Enquiries not answered': '1',
        'Posts published': '1',
      },
    ],
  ];

  it.each(cases)('counts %s', async (_what, key, make, expected) => {
    const w = await school();
    const before = await w.sections();
    expect(before[key].tiles.every((t: any) => ['0', '—'].includes(t.value))).toBe(true);
    await make(w);
    expect(tilesOf((await w.sections())[key])).toEqual(expected);
  });

  it('a school with no records gets the five sections by title, all at nothing', async () => {
    const w = await school();
    const answer = answerOf(await callerOf(s.client)(w.admin)(SCHOOL_ANALYTICS_ONLINE, {}));
    expect(answer.map((x: any) => [x.key, x.title])).toEqual([
      ['gate', 'Gate scans and absence texts'],
      ['learning', 'Learning Centre and self-quizzes'],
      ['points', 'Student points and games'],
      ['sports', 'Interhouse sports'],
      ['family', 'Parents, website and social'],
    ]);
    for (const x of answer) {
      expect(x.tiles.length).toBeGreaterThan(0);
      expect(x.tiles.every((t: any) => ['0', '—'].includes(t.value))).toBe(true);
      expect([x.bests, x.charts]).toEqual([[], []]);
    }
    const fewer = answerOf(
      await callerOf(s.client)(w.admin)(SCHOOL_ANALYTICS_ONLINE, { exclude: ['gate', 'family'] }),
    );
    expect(fewer.map((x: any) => x.key)).toEqual(['learning', 'points', 'sports']);
  });

  it('counts only what falls in the chosen session or term, and links rows to students', async () => {
    const w = await school();
    await w.control('/gate-scan', { student: ADA, at: '2025-09-10T07:10:00.000Z', late: true });
    await w.control('/gate-scan', { student: ADA, at: '2026-01-06T07:10:00.000Z', late: true });
    await w.control('/gate-scan', { student: BOLA, at: '2024-05-01T07:10:00.000Z' });
    await sportsDay(w);
    const scans = async (filter: Record<string, unknown>) =>
      tilesOf((await w.sections(filter)).gate)['Gate scans'];
    expect(await scans({})).toBe('3');
    expect(await scans({ sessionId: SESSION })).toBe('2');
    expect(await scans({ sessionId: SESSION, termId: FIRST })).toBe('1');
    expect(await scans({ sessionId: SESSION, termId: SECOND })).toBe('1');

    const second = await w.sections({ sessionId: SESSION, termId: SECOND });
    expect(tilesOf(second.sports).Meets).toBe('0');
    const first = await w.sections({ sessionId: SESSION, termId: FIRST });
    expect(first.gate.bests).toEqual([
      expect.objectContaining({ label: 'Most late arrivals', name: 'Ada Eze', studentId: ADA }),
    ]);
    expect(first.gate.details.find((d: any) => d.key === 'scans').rows).toEqual([
      expect.objectContaining({ student: 'Ada Eze', late: 'Yes', studentId: ADA }),
    ]);
    expect(first.sports.bests).toEqual([
      expect.objectContaining({ label: 'Leading house', name: 'Red', value: '12 pts' }),
    ]);
    expect(first.sports.charts[0]).toMatchObject({
      labels: ['Red', 'Blue'],
      series: [{ label: 'Points', data: [12, 9] }],
    });
    // The meet counts toward the House Cup, so its points are house points given this term.
    expect(tilesOf(first.points)['House points given']).toBe('21');
  });

  it('is the administrator’s, refuses a malformed filter, and fails as the control API asks', async () => {
    const seeded = await s.client.seed({ teachers: [{ email: 'ada@school.test' }] });
    const asTeacher = callerOf(s.client)(seeded.teachers[0].token);
    const refused = await asTeacher(SCHOOL_ANALYTICS_ONLINE, {});
    expect(refused.errors?.[0].extensions.code).toBe('FORBIDDEN');

    const call = callerOf(s.client)(seeded.school.token);
    const bad = await s.client.gql(
      'query SchoolAnalyticsOnline { schoolAnalyticsOnline(exclude: "gate") { key } }',
      {},
      seeded.school.token,
    );
    expect(bad.errors?.[0].extensions.code).toBe('BAD_USER_INPUT');

    await s.client.control('POST', '/fail', {
      operation: 'SchoolAnalyticsOnline',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The analytics store is unavailable.',
    });
    const failed = await call(SCHOOL_ANALYTICS_ONLINE, {});
    expect(failed.errors?.[0].message).toBe('The analytics store is unavailable.');
    // Only the next request fails.
    expect(answerOf(await call(SCHOOL_ANALYTICS_ONLINE, {}))).toHaveLength(5);
  });
});

describe('a staff member’s own analytics', { timeout: 60_000 }, () => {
  const s = useServer();

  /** A school in its 2025/2026 session, first term current, with a teacher's and others' records. */
  async function school() {
    return s.client.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        sessionId: SESSION,
      },
      teachers: [
        { id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
        { id: OTHER_TEACHER, email: 'bo@school.test' },
      ],
      staff: [{ id: STAFF, email: 'sam@school.test' }],
      records: {
        sessions: [{ id: SESSION, year: 2025, terms: [FIRST, SECOND], currentTerm: 0 }],
        terms: [
          {
            id: FIRST,
            name: 'First Term',
            session: SESSION,
            start: '2025-09-08',
            end: '2025-12-12',
          },
          {
            id: SECOND,
            name: 'Second Term',
            session: SESSION,
            start: '2026-01-05',
            end: '2026-04-03',
          },
        ],
        students: [{ id: STUDENT, firstName: 'Chidi', lastName: 'Eze', studentId: 'JS1-003' }],
        staff_attendance: [
          { staff: TEACHER, date: '2025-09-10T00:00:00.000Z', status: 'PRESENT' },
          { staff: TEACHER, date: '2025-09-11T00:00:00.000Z', status: 'LATE' },
          { staff: TEACHER, date: '2025-09-12T00:00:00.000Z', status: 'ABSENT' },
          { staff: TEACHER, date: '2025-09-15T00:00:00.000Z', status: 'NOT_MARKED' },
          { staff: TEACHER, date: '2026-01-06T00:00:00.000Z', status: 'PRESENT' },
          { staff: TEACHER, date: '2024-05-01T00:00:00.000Z', status: 'PRESENT' },
          { staff: OTHER_TEACHER, date: '2025-09-10T00:00:00.000Z', status: 'PRESENT' },
          { staff: STAFF, date: '2025-09-10T00:00:00.000Z', status: 'PRESENT' },
        ],
        assignments: [
          {
            title: 'Fractions',
            teacher: TEACHER,
            term: FIRST,
            dueDate: '2025-09-20T00:00:00.000Z',
            submissions: [
              { student: STUDENT, status: 'submitted' },
              { student: id(77), status: 'pending' },
            ],
            gradeEntries: [{ student: STUDENT, percentage: 80 }],
          },
          { title: 'Decimals', teacher: TEACHER, term: SECOND, submissions: [] },
          { title: 'Not mine', teacher: OTHER_TEACHER, term: FIRST, submissions: [] },
        ],
        staff_duties: [
          { staff: STAFF, title: 'Gate', date: '2025-10-01T00:00:00.000Z', status: 'COMPLETED' },
          { staff: STAFF, title: 'Bus', date: '2025-10-02T00:00:00.000Z', status: 'MISSED' },
          { staff: STAFF, title: 'Later', date: '2026-02-02T00:00:00.000Z', status: 'SCHEDULED' },
          {
            staff: TEACHER,
            title: 'Assembly',
            date: '2025-10-03T00:00:00.000Z',
            status: 'COMPLETED',
          },
        ],
      },
    });
  }

  const tiles = (section: any) =>
    Object.fromEntries(section.tiles.map((t: any) => [t.label, t.value]));

  it('counts a teacher’s attendance, teaching and duties over the period asked for', async () => {
    const seeded = await school();
    const call = callerOf(s.client)(seeded.teachers[0].token);

    const term = answerOf(await call(MY_STAFF_ANALYTICS, {}));
    expect(term.periodLabel).toBe('First Term, 2025/2026');
    expect(term.sections.map((x: any) => x.key)).toEqual([
      'myAttendance',
      'myTeaching',
      'myDuties',
    ]);
    const [attendance, teaching, duties] = term.sections;
    expect(tiles(attendance)).toEqual({
      'Days recorded': '3',
      Present: '2',
      Late: '1',
      'Attendance rate': '66.7%',
    });
    expect(attendance.details[0].rows.map((r: any) => r.status)).toEqual([
      'Absent',
      'Late',
      'Present',
    ]);
    expect(tiles(teaching)).toEqual({ Assignments: '1', Submissions: '1', Graded: '1' });
    const handedIn = teaching.details.find((d: any) => d.key === 'submissions');
    expect(handedIn.rows).toEqual([
      { student: 'Chidi Eze', assignment: 'Fractions', status: 'Submitted', studentId: STUDENT },
    ]);
    expect(tiles(duties)).toEqual({ Duties: '1', Completed: '1', Missed: '0' });

    const session = answerOf(await call(MY_STAFF_ANALYTICS, { period: 'CURRENT_SESSION' }));
    expect(session.periodLabel).toBe('2025/2026 session');
    expect(tiles(session.sections[0])['Days recorded']).toBe('4');
    expect(tiles(session.sections[1]).Assignments).toBe('2');

    const ever = answerOf(await call(MY_STAFF_ANALYTICS, { period: 'ALL' }));
    expect(ever.periodLabel).toBe('All time');
    expect(tiles(ever.sections[0])['Days recorded']).toBe('5');
  });

  it('gives non-teaching staff no teaching section, and only their own records', async () => {
    const seeded = await school();
    const call = callerOf(s.client)(seeded.staff[0].token);
    const term = answerOf(await call(MY_STAFF_ANALYTICS, { period: 'CURRENT_TERM' }));
    expect(term.sections.map((x: any) => x.key)).toEqual(['myAttendance', 'myDuties']);
    expect(tiles(term.sections[0])['Days recorded']).toBe('1');
    expect(tiles(term.sections[1])).toEqual({ Duties: '2', Completed: '1', Missed: '1' });
    expect(term.sections[1].details[0].rows.map((r: any) => r.title)).toEqual(['Bus', 'Gate']);
  });

  it('without a current session every record counts, and says so', async () => {
    const seeded = await s.client.seed({
      teachers: [{ id: TEACHER, email: 'ada@school.test' }],
      records: {
        staff_attendance: [{ staff: TEACHER, date: '2024-05-01T00:00:00.000Z', status: 'PRESENT' }],
      },
    });
    const term = answerOf(
      await callerOf(s.client)(seeded.teachers[0].token)(MY_STAFF_ANALYTICS, {}),
    );
    expect(term.periodLabel).toBe('All time');
    expect(tiles(term.sections[0])['Attendance rate']).toBe('100%');
  });

  it('is for staff only, and refuses a period it does not know', async () => {
    const seeded = await school();
    const asAdmin = await callerOf(s.client)(seeded.school.token)(MY_STAFF_ANALYTICS, {});
    expect(asAdmin.errors?.[0].extensions.code).toBe('FORBIDDEN');
    const bad = await s.client.gql(
      'query MyStaffAnalytics { myStaffAnalytics(period: "LAST_YEAR") { periodLabel } }',
      {},
      seeded.teachers[0].token,
    );
    expect(bad.errors?.[0].extensions.code).toBe('BAD_USER_INPUT');
  });
});
