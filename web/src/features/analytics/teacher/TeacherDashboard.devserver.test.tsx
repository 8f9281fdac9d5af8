/** @vitest-environment page */
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { print, type DocumentNode } from 'graphql';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { BULK_MARK_ATTENDANCE } from '@/sync/operations/attendanceDocuments';
import { MARK_STAFF_ATTENDANCE } from '@/sync/operations/staffAttendanceDocuments';
import { teacherSyncConfigs } from '@/sync/operations/library';
import { CREATE_QUESTION } from '@/sync/operations/questionSetDocuments';
import { setTeacher } from '@/ui/store/personSlices';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import {
  freshPageDb,
  HeldClient,
  hookWorld,
  openPageDb,
  type HookWorld,
} from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { insert } from '../engine/testRows';
import { TeacherDashboard } from './TeacherDashboard';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const TEACHER = 'e0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const MATHS = 'b0000000000000000000000a';
const ICT = 'b0000000000000000000000b';
const TIMETABLE = 'f0000000000000000000000a';
const DAY = 86_400_000;

// Wednesday 4 March 2026, 2 pm, on this computer's clock and the server's.
const wednesday = new Date(2026, 2, 4, 14, 0);
const sunday = new Date(2026, 2, 8, 10, 0);

const lesson = (period: number, subject: string, timeStart: string, timeEnd: string) => ({
  sourceTimetable: TIMETABLE,
  class: SEC,
  subject,
  day: 'WEDNESDAY',
  period,
  timeStart,
  timeEnd,
});

async function seedSchool() {
  return suite.server.seed({
    teachers: [{ id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A' }],
      subjects: [
        { id: MATHS, name: 'Mathematics' },
        { id: ICT, name: 'ict' },
      ],
      terms: [{ name: 'Second Term', start: '2026-01-05', end: '2026-04-03' }],
      timetables: [{ id: TIMETABLE, class: SEC, status: 'APPROVED' }],
      teacher_availability: [
        {
          teacher: TEACHER,
          fixedSchedules: [
            lesson(3, MATHS, '1:30 PM', '2:15 PM'),
            lesson(1, ICT, '9:00 AM', '9:40 AM'),
            lesson(4, MATHS, '2:30 PM', '3:10 PM'),
          ],
        },
      ],
    },
  });
}

const ME = {
  id: TEACHER,
  firstName: 'ada',
  lastName: 'OBI',
  sex: 'female',
  schoolId: 'school-1',
  department: 'sciences',
  specialization: 'Computing',
  class: SEC,
  subjects: [
    { subject: { id: ICT, name: 'ict' }, classes: [0] },
    { subject: { id: MATHS, name: 'mathematics' }, classes: [0, 1] },
  ],
};

interface Mounted {
  world: HookWorld;
  held: HeldClient;
  router: ReturnType<typeof createMemoryRouter>;
}

/**
 * The dashboard of the teacher whose token is given (none: offline). The engine answers from a
 * held client, unless `pulls` names stores it pulls from the server as that teacher.
 */
function mount(
  token: string | null,
  {
    online = true,
    now = new Date(),
    me = ME as Record<string, unknown>,
    pulls = [] as string[],
  } = {},
): Mounted {
  const held = new HeldClient();
  const client = suite.client(token ?? 'none', { offline: !token || !online }).client;
  const stores = pulls.length ? pulls : ['assignments', 'questions', 'students'];
  const world = hookWorld({
    online,
    client: pulls.length ? (client as never) : held,
    configs: teacherSyncConfigs().filter((c) => stores.includes(c.storeName)),
    auth: { id: TEACHER, type: 'teacher' },
  });
  world.store.dispatch(setTeacher(me));
  const router = createMemoryRouter(
    [{ path: '*', element: <TeacherDashboard now={() => now} /> }],
    { initialEntries: ['/teacher'] },
  );
  render(
    <ApolloProvider client={client}>
      {world.wrapAll(<RouterProvider router={router} />)}
    </ApolloProvider>,
  );
  return { world, held, router };
}

const pullField = (store: string) => {
  const entry = teacherSyncConfigs().find((c) => c.storeName === store)!;
  return entry.syncName;
};
const EMPTY_PAGE = { hasMore: false, cursor: null, items: [] };

const region = (name: string) => screen.getByRole('region', { name });
const shows = (name: string, text: string) => () =>
  (screen.queryByRole('region', { name })?.textContent ?? '').includes(text);
const figure = (label: string) => screen.getByRole('button', { name: new RegExp(`^${label}`) });
/** An operation sent with `token`; its answer, refused on any error. */
async function call(token: string, doc: DocumentNode, variables: Record<string, unknown>) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query: print(doc), variables }),
  });
  const answer = (await res.json()) as { data?: Record<string, unknown>; errors?: unknown[] };
  expect(answer.errors, JSON.stringify(answer.errors)).toBeUndefined();
  return answer.data;
}
const utcMidnight = (at: Date) =>
  new Date(Date.UTC(at.getUTCFullYear(), at.getUTCMonth(), at.getUTCDate())).toISOString();

describe('the teacher dashboard', { timeout: 120_000 }, () => {
  it("greets the teacher and lays out today's lessons from the server, the current one marked", async () => {
    const seed = await seedSchool();
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday.getTime() - Date.now() });
    mount(seed.teachers[0].token, { now: wednesday });

    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(
      'Good afternoon, Mrs Ada Obi',
    );
    expect(document.body.textContent).toContain('Sciences');
    expect(document.body.textContent).toContain('Wed 4 Mar');

    await until(shows("Today's Schedule", '2:30 pm – 3:10 pm'));
    const rows = within(region("Today's Schedule")).getAllByRole('listitem');
    expect(rows.map((r) => r.textContent)).toEqual([
      expect.stringMatching(/^9:00 am – 9:40 amictJSS 1 ADone$/),
      expect.stringMatching(/^1:30 pm – 2:15 pm.*Mathematics.*Now$/),
      expect.stringMatching(/^2:30 pm – 3:10 pm.*Mathematics.*P4$/),
    ]);

    const subjects = region('Subjects');
    expect(
      within(subjects)
        .getAllByRole('listitem')
        .map((li) => li.textContent),
    ).toEqual(['ICTClass 0', 'MathematicsClass 0 · Class 1']);
    expect(figure('Subjects').textContent).toBe('Subjects2');
  });

  it('offline on a Sunday shows no lessons and says why', async () => {
    mount(null, { online: false, now: sunday });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toMatch(/^Good morning, /);
    await until(shows("Today's Schedule", 'No classes on weekends'));
    expect(within(region("Today's Schedule")).queryAllByRole('listitem')).toEqual([]);
  });

  it("shows today's late sign-in as a chip and counts it against the rate", async () => {
    const now = new Date();
    const past = (days: number) => utcMidnight(new Date(now.getTime() - days * DAY));
    await insert(
      'staff_attendance',
      { id: 'sa1', staff_id: TEACHER, status: 'LATE', late: 1, date: utcMidnight(now) },
      { id: 'sa2', staff_id: TEACHER, status: 'PRESENT', date: past(1) },
      { id: 'sa3', staff_id: TEACHER, status: 'PRESENT', date: past(2) },
      { id: 'sa4', staff_id: 'someone-else', status: 'ABSENT', date: past(1) },
    );
    mount(null, { online: false, now });
    await until(() => figure('Attendance rate').textContent?.includes('67%') ?? false);
    expect(figure('Attendance rate').textContent).toBe('Attendance rate67%2 present · 1 late');
    const chips = screen.getByRole('heading', { level: 1 }).parentElement!.textContent;
    expect(chips).toContain('Late');
    const history = region('My Attendance');
    expect(history.textContent).toContain('2 Present');
    expect(history.textContent).toContain('1 Late');
    expect(within(history).getAllByRole('listitem')[0].textContent).toContain('Late');
  });

  it("counts her own days at work, pulled from the server, not her class's register", async () => {
    const pupils = [
      'f0000000000000000000000a',
      'f0000000000000000000000b',
      'f0000000000000000000000c',
    ];
    const seed = await suite.server.seed({
      teachers: [
        { id: TEACHER, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', class: SEC },
      ],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
        class_sections: [{ id: SEC, class: CLASS, section: 'A', classTeacher: TEACHER }],
        students: pupils.map((id, i) => ({
          id,
          firstName: `Pupil${i}`,
          lastName: 'Obi',
          studentId: `S${i}`,
          class: SEC,
        })),
      },
    });
    const now = new Date();
    const today = utcMidnight(now);
    // Her class register of today: 2 present, 1 late.
    await call(seed.teachers[0].token, BULK_MARK_ATTENDANCE, {
      input: {
        entries: pupils.map((student, i) => ({
          student,
          class: SEC,
          date: today,
          status: i < 2 ? 'PRESENT' : 'LATE',
        })),
      },
    });
    // Her own days, marked by the office: present yesterday, late today.
    for (const [date, status] of [
      [utcMidnight(new Date(now.getTime() - DAY)), 'PRESENT'],
      [today, 'LATE'],
    ])
      await call(seed.school.token, MARK_STAFF_ATTENDANCE, {
        input: { staffId: TEACHER, date, status },
      });

    mount(seed.teachers[0].token, { now, pulls: ['staff_attendance'] });
    await until(() => figure('Attendance rate').textContent?.includes('%') ?? false);
    expect(figure('Attendance rate').textContent).toBe('Attendance rate50%1 present · 1 late');
    expect(region('My Attendance').textContent).toContain('1 Late');
  });

  it('lists the assignments with the drafts line, and opens one', async () => {
    const now = new Date();
    await insert(
      'assignments',
      { id: 'as1', teacher_id: TEACHER, title: 'Fractions', status: 'DRAFT' },
      { id: 'as2', teacher_id: TEACHER, title: 'Decimals', status: 'DRAFT' },
      {
        id: 'as3',
        teacher_id: TEACHER,
        title: 'Algebra',
        status: 'PUBLISHED',
        due_date: new Date(now.getTime() - DAY).toISOString(),
        submission_count: 3,
      },
      { id: 'as4', teacher_id: 'e0000000000000000000000b', title: 'Not mine', status: 'DRAFT' },
    );
    const { router } = mount(null, { online: false, now });
    await until(shows('Assignments', '2 drafts not yet published'));
    const panel = region('Assignments');
    expect(panel.textContent).not.toContain('Not mine');
    const algebra = within(panel).getByRole('button', { name: /Algebra/ });
    expect(algebra.textContent).toContain('Overdue');
    expect(algebra.textContent).toContain('3 submitted');
    expect(figure('Assignments').textContent).toBe('Assignments31 active · 1 overdue');
    fireEvent.click(algebra);
    expect(router.state.location.pathname).toBe('/teacher/assignments/as3');
  });

  it('says the figures are loading until their records are read, never 0 on the way', async () => {
    await insert(
      'assignments',
      { id: 'as1', teacher_id: TEACHER, title: 'Fractions', status: 'DRAFT' },
      { id: 'as2', teacher_id: TEACHER, title: 'Decimals', status: 'PUBLISHED' },
    );
    const seen: string[] = [];
    const observer = new MutationObserver(() =>
      seen.push(screen.queryByRole('button', { name: /^Assignments/ })?.textContent ?? ''),
    );
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
    try {
      mount(null, { online: false, now: new Date() });
      expect(figure('Assignments').textContent).toBe('AssignmentsLoading…');
      await until(() => figure('Assignments').textContent === 'Assignments21 active · 0 overdue');
    } finally {
      observer.disconnect();
    }
    expect(seen.filter((text) => text.startsWith('Assignments0'))).toEqual([]);
  });

  it('names question sets by paper and class, and counts them by status', async () => {
    await insert('subjects', { id: ICT, name: 'ict' });
    await insert('classes', { id: CLASS, name: 'JSS 1', class_num: 0, status: 'ACTIVE' });
    await insert(
      'questions',
      {
        id: 'q1',
        teacher_id: TEACHER,
        subject_id: ICT,
        class_num: 0,
        status: 'APPROVED',
        total_questions: 10,
        total_points: 20,
      },
      { id: 'q2', teacher_id: TEACHER, subject_id: ICT, class_num: 0, status: 'PENDING' },
    );
    const { router } = mount(null, { online: false });
    await until(shows('Question Bank', 'General paper - JSS 1'));
    const bank = region('Question Bank');
    expect(bank.textContent).toContain('1 approved');
    expect(bank.textContent).toContain('1 pending');
    expect(bank.textContent).toContain('0 disapproved');
    const first = within(bank).getAllByRole('button')[0];
    expect(first.textContent).toContain('ICT · 10 Qs · 20 pts');
    expect(figure('Questions').textContent).toBe('Questions21 approved · 1 pending');
    fireEvent.click(within(bank).getByRole('button', { name: /10 Qs/ }));
    expect(router.state.location.pathname).toBe('/teacher/questions/q1');
  });

  it('asks the server once for an empty store and shows what it brought', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { held, world } = mount(null, { online: true });
    await until(() => held.queries.length >= 3);
    // The engine's own round of pulls (they carry `since`) is not the page's doing.
    const fetches = () =>
      held.queries
        .map((q) => q.variables.input as Record<string, unknown>)
        .filter((i) => !('since' in i));
    const inputs = fetches();
    // One read each: the assignments through the pull, the sets and the class list directly.
    expect(inputs).toHaveLength(3);
    expect(inputs.filter((i) => i.storeName === 'assignments')).toHaveLength(1);
    expect(inputs.filter((i) => i.class === SEC && !i.storeName)).toHaveLength(1);
    expect(inputs.filter((i) => i.teacher === TEACHER && !i.storeName)).toHaveLength(1);

    const assignments = held.queries.find((q) => {
      const input = q.variables.input as Record<string, unknown>;
      return input.storeName === 'assignments' && !('since' in input);
    })!;
    // The engine's own pulls end empty, so nothing waits behind them.
    for (const q of held.queries) {
      const input = q.variables.input as Record<string, unknown>;
      if ('since' in input) q.answer({ [pullField(String(input.storeName))]: EMPTY_PAGE });
    }
    assignments.answer({
      [pullField('assignments')]: {
        hasMore: false,
        cursor: null,
        items: [
          {
            id: 'a0000000000000000000009a',
            title: 'Fetched work',
            status: 'PUBLISHED',
            class: { id: SEC },
            teacher: { id: TEACHER },
            updatedAt: new Date().toISOString(),
          },
        ],
      },
    });
    await until(shows('Assignments', 'Fetched work'));
    await act(() =>
      world.emit('syncSuccess', {
        store: 'assignments',
        pushed: 0,
        pulled: 1,
        pages: 1,
        wentOffline: false,
        skipped: 0,
      }),
    );
    await act(() => new Promise((r) => setTimeout(r, 100)));
    expect(fetches().filter((i) => i.storeName === 'assignments')).toHaveLength(1);
    expect(errors).toHaveBeenCalledWith(
      '[TeacherDashboard] staff_attendance sync failed:',
      expect.any(Error),
    );
  });

  it("lists the server's log of question sets beside recent assignments, 30 days back", async () => {
    const seed = await seedSchool();
    const token = seed.teachers[0].token;
    const created = await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
      body: JSON.stringify({
        query: print(CREATE_QUESTION),
        variables: {
          input: { class: 0, subject: ICT, status: 'DRAFT', sections: [], paper: 'general paper' },
        },
      }),
    }).then((r) => r.json());
    expect(created.errors).toBeUndefined();
    const now = Date.now();
    await insert(
      'assignments',
      {
        id: 'old',
        teacher_id: TEACHER,
        title: 'A month ago',
        status: 'CLOSED',
        updated_at: new Date(now - 31 * DAY).toISOString(),
      },
      {
        id: 'recent',
        teacher_id: TEACHER,
        title: 'Last month',
        status: 'PUBLISHED',
        updated_at: new Date(now - 29 * DAY).toISOString(),
      },
    );
    mount(token, { now: new Date(now) });
    await until(shows('Recent Activity', 'Created the ict question set'));
    // The assignments are read here, apart from the server's log: wait for both.
    await until(shows('Recent Activity', 'Last month'));
    const items = within(region('Recent Activity')).getAllByRole('listitem');
    expect(items.map((li) => li.textContent)).toEqual([
      'Created the ict question setQuestion bankjust now',
      'Last monthPublished29d ago',
    ]);
  });
});
