/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  MY_STAFF_ANALYTICS,
  SCHOOL_ANALYTICS_ONLINE,
} from '../../../web/src/sync/operations/index.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { useServer } from '../support/harness.js';

const id = (n: number) => n.toString(16).padStart(24, '0');
const SESSION = id(1);
const FIRST = id(2);
const SECOND = id(3);
const TEACHER = id(4);
const OTHER_TEACHER = id(5);
const STAFF = id(6);
const STUDENT = id(7);

const gateSection = (extra: Record<string, unknown> = {}) => ({
  key: 'gate',
  title: 'Gate scans and absence texts',
  note: 'From the gate scanners.',
  tiles: [{ label: 'Scans', value: '1,204', hint: 'This term', tone: 'green', detail: 'scans' }],
  bests: [
    { label: 'Most scans', name: 'Mr Ade Obi', value: '300', tone: 'best', teacherId: TEACHER },
  ],
  charts: [
    {
      type: 'bar',
      title: 'Scans by day',
      labels: ['Mon'],
      series: [{ label: 'Scans', data: [5] }],
    },
  ],
  details: [
    {
      key: 'scans',
      title: 'Scans',
      columns: [{ key: 'name', label: 'Name' }],
      rows: [{ name: 'Ada Obi', studentId: STUDENT }],
    },
  ],
  ...extra,
});

describe('server-only analytics sections', { timeout: 60_000 }, () => {
  const s = useServer();

  it('a school with nothing kept gets the five sections by title, with no figures', async () => {
    const seeded = await s.client.seed();
    const call = callerOf(s.client)(seeded.school.token);
    const sections = answerOf(await call(SCHOOL_ANALYTICS_ONLINE, {}));
    expect(sections.map((x: any) => [x.key, x.title])).toEqual([
      ['gate', 'Gate scans and absence texts'],
      ['learning', 'Learning Centre and self-quizzes'],
      ['points', 'Student points and games'],
      ['sports', 'Interhouse sports'],
      ['family', 'Parents, website and social'],
    ]);
    for (const x of sections)
      expect([x.tiles, x.bests, x.charts, x.details]).toEqual([[], [], [], []]);
    const fewer = answerOf(await call(SCHOOL_ANALYTICS_ONLINE, { exclude: ['gate', 'family'] }));
    expect(fewer.map((x: any) => x.key)).toEqual(['learning', 'points', 'sports']);
  });

  it('answers the kept sections of the school, the best fit for the filter, and other keys after', async () => {
    const seeded = await s.client.seed({
      records: {
        school_analytics_sections: [
          gateSection(),
          gateSection({ sessionId: SESSION, tiles: [{ label: 'Scans', value: '88' }] }),
          gateSection({ sessionId: id(99), tiles: [{ label: 'Scans', value: '1' }] }),
          { key: 'lessons', title: 'Lesson check-in', tiles: [{ label: 'Due', value: '3' }] },
          { key: 'extra', title: 'Something new', tiles: [] },
        ],
      },
    });
    const other = await s.client.seed({
      school: VALE_SCHOOL,
      records: {
        school_analytics_sections: [gateSection({ tiles: [{ label: 'Scans', value: '7' }] })],
      },
    });
    const call = callerOf(s.client)(seeded.school.token);

    const all = answerOf(await call(SCHOOL_ANALYTICS_ONLINE, { exclude: ['lessons'] }));
    expect(all.map((x: any) => x.key)).toEqual([
      'gate',
      'learning',
      'points',
      'sports',
      'family',
      'extra',
    ]);
    const gate = all[0];
    expect(gate).toMatchObject({
      note: 'From the gate scanners.',
      tiles: [
        { label: 'Scans', value: '1,204', hint: 'This term', tone: 'green', detail: 'scans' },
      ],
      bests: [{ name: 'Mr Ade Obi', tone: 'best', teacherId: TEACHER, studentId: null }],
      charts: [{ type: 'bar', labels: ['Mon'], series: [{ label: 'Scans', data: [5] }] }],
      details: [
        {
          key: 'scans',
          title: 'Scans',
          columns: [{ key: 'name', label: 'Name', align: null }],
          rows: [{ name: 'Ada Obi', studentId: STUDENT }],
        },
      ],
    });

    // The section kept for the chosen session wins over the one kept for any.
    const ofSession = answerOf(await call(SCHOOL_ANALYTICS_ONLINE, { sessionId: SESSION }));
    expect(ofSession[0].tiles).toEqual([expect.objectContaining({ value: '88' })]);
    expect(ofSession.map((x: any) => x.key)).toContain('lessons');

    // The other school's kept section stays its own.
    const theirs = answerOf(
      await callerOf(s.client)(other.school.token)(SCHOOL_ANALYTICS_ONLINE, {}),
    );
    expect(theirs[0].tiles).toEqual([expect.objectContaining({ value: '7' })]);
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
        students: [{ id: STUDENT, firstName: 'Chidi', lastName: 'Eze' }],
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
