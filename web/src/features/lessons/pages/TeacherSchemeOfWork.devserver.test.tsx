// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The teacher's scheme of work against the devserver: opening, topic search and new topics,
// saving online and offline, a refused save and a refused push, locks and sign-off.
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { teacherSyncConfigs } from '@/sync/operations/library';
import type { GraphQLClientHandle } from '@/sync/graphqlClient';
import { setTeacher } from '@/ui/store/personSlices';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { TeacherSchemeOfWork } from './TeacherSchemeOfWork';

const suite = pageServerSuite();

const ID = {
  maths: 'c0ffee000000000000000201',
  session: 'c0ffee000000000000000202',
  term: 'c0ffee000000000000000203',
  jss1: 'c0ffee000000000000000204',
  civic: 'c0ffee000000000000000205',
  art: 'c0ffee000000000000000206',
};
const STORES = [
  'schools',
  'sessions',
  'terms',
  'classes',
  'class_sections',
  'scheme_of_work_weeks',
];
const MATHS = { subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] };
const CIVIC = { subject: { id: ID.civic, name: 'Civic Education' }, classes: [0] };
const ART = { subject: { id: ID.art, name: 'Fine Art' }, classes: [0] };
const ADA_SUBJECTS = [MATHS, CIVIC, ART];

/** Hill Top with a three-week term; Ada and Ben teach Mathematics in JSS 1. */
async function school() {
  const seeded = await suite.server.seed({
    school: {
      email: 'office@school.test',
      password: 'adminpass',
      name: 'Hill Top',
      session: { id: ID.session },
      educationSystem: { classes: ['JSS 1'] },
    },
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi', subjects: ADA_SUBJECTS },
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze', subjects: [MATHS] },
    ],
    records: {
      subjects: [MATHS.subject, CIVIC.subject, ART.subject],
      sessions: [{ id: ID.session, year: 2026, currentTerm: 0 }],
      terms: [
        {
          id: ID.term,
          session: ID.session,
          name: 'First Term',
          start: '2027-01-04',
          end: '2027-01-24',
        },
      ],
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
    },
  });
  const [ada, ben] = seeded.teachers;
  return { schoolId: seeded.school.id, admin: seeded.school.token, ada, ben };
}
type School = Awaited<ReturnType<typeof school>>;

async function gql(token: string, query: string, variables: object) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query, variables }),
  });
  const body = (await res.json()) as { data: Record<string, any>; errors?: unknown[] };
  if (body.errors) throw new Error(JSON.stringify(body.errors));
  return Object.values(body.data)[0];
}

const serverWeeks = async (token: string, scheme: string) =>
  (
    await gql(
      token,
      `query($input: SchemeOfWorkWeekQueryInput!) { schemeOfWorkWeeks(input: $input) { items {
        id weekNumber version status objective activities topic { id title status } } } }`,
      { input: { schemeOfWork: scheme, limit: 100 } },
    )
  ).items as any[];

/** The page in a teacher's shell whose engine syncs the stores the page reads. */
async function mount(
  s: School,
  { online = true, handle }: { online?: boolean; handle?: GraphQLClientHandle } = {},
) {
  const h = handle ?? suite.client(s.ada.token);
  const world = hookWorld({
    online,
    client: h.client as never,
    configs: teacherSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: s.ada.id, type: 'teacher' },
  });
  world.store.dispatch(
    setTeacher({ id: s.ada.id, schoolId: s.schoolId, firstName: 'Ada', subjects: ADA_SUBJECTS }),
  );
  const view = render(
    <ApolloProvider client={h.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={['/teacher/lessonNotes/schemeOfWork']}>
          <TeacherSchemeOfWork />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  if (online)
    for (const store of STORES.slice(0, 5)) await act(() => world.engine().syncOne(store));
  return { world, handle: h, view };
}

async function openScheme(label = 'Open Scheme of Work', subject = ID.maths) {
  fireEvent.change(await screen.findByLabelText('Subject'), { target: { value: subject } });
  await until(() => (screen.getByLabelText('Term') as HTMLSelectElement).value === ID.term);
  expect((screen.getByLabelText('Class') as HTMLSelectElement).value).toBe('0');
  fireEvent.click(screen.getByRole('button', { name: label }));
  await screen.findByText(/ — JSS 1 — First Term$/);
  await screen.findByRole('article', { name: 'Week 3' });
}

const card = (n: number) => screen.getByRole('article', { name: `Week ${n}` });
const openWeek = (n: number) => fireEvent.click(within(card(n)).getAllByRole('button')[0]);
const toastSaid = (world: HookWorld, text: string) => () =>
  world.toasts.some(([, message]) => message === text);

describe("the teacher's scheme of work", { timeout: 180_000 }, () => {
  test('is titled "Scheme of Work" above its choice of class, subject and term', async () => {
    await mount(await school());
    const subject = await screen.findByLabelText('Subject');
    const title = screen.getByRole('heading', { level: 1, name: 'Scheme of Work' });
    expect(title.compareDocumentPosition(subject) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  test('a new topic from the search, saved online, shows as a new entry', async () => {
    const s = await school();
    const { world } = await mount(s);
    await openScheme();
    expect(screen.getByText('0 of 3 weeks completed')).toBeTruthy();
    expect(screen.getByText(/This scheme is empty/)).toBeTruthy();
    openWeek(1);
    const dialog = screen.getByRole('dialog', { name: 'Week 1' });
    const field = within(dialog).getByLabelText('Topic');
    fireEvent.focus(field);
    for (const text of [' ', '  r', '  rat', '  ratio'])
      fireEvent.change(field, { target: { value: text } });
    await within(dialog).findByText('No topics found');
    const asked = await suite.server.requests('GetCurriculumTopics');
    expect(asked.map((r: any) => r.variables.input)).toEqual([
      { subject: ID.maths, classGrade: 0, search: 'ratio', limit: 25 },
    ]);
    fireEvent.click(within(dialog).getByRole('button', { name: '+ Add New Topic "ratio"' }));
    await until(() => (field as HTMLInputElement).value === 'ratio');
    fireEvent.change(within(dialog).getByLabelText('Objective (optional override)'), {
      target: { value: 'Compare two quantities' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save Week' }));
    await until(toastSaid(world, 'Week saved'));
    await until(() => screen.queryByRole('dialog') === null);
    const scheme = (
      await gql(s.ada.token, '{ teacherSchemeOfWorks(input: {}) { items { id } } }', {})
    ).items[0].id;
    const [week1] = await serverWeeks(s.ada.token, scheme);
    expect(week1).toMatchObject({
      version: 2,
      status: 'DRAFT',
      objective: 'Compare two quantities',
      topic: { title: 'ratio', status: 'PENDING_REVIEW' },
    });
    await until(() => within(card(1)).queryByText('New Entry') !== null);
    expect(within(card(1)).getByText('ratio')).toBeTruthy();
    expect(screen.queryByText(/This scheme is empty/)).toBeNull();
    // A title the library has offers no add row.
    openWeek(2);
    const second = screen.getByRole('dialog', { name: 'Week 2' });
    const topicField = within(second).getByLabelText('Topic');
    fireEvent.focus(topicField);
    fireEvent.change(topicField, { target: { value: 'Ratio' } });
    await within(second).findByRole('button', { name: /ratio\s*Pending/i });
    expect(within(second).queryByText(/Add New Topic/)).toBeNull();
  });

  test('a refused save keeps the editor open with what was typed', async () => {
    const s = await school();
    const { world } = await mount(s);
    await openScheme();
    const scheme = (
      await gql(s.ada.token, '{ teacherSchemeOfWorks(input: {}) { items { id } } }', {})
    ).items[0].id;
    // The scheme went for approval meanwhile: the server refuses the save.
    await suite.server.control('POST', '/edit', {
      store: 'schemes_of_work',
      id: scheme,
      set: { status: 'PENDING_ADMIN_APPROVAL' },
    });
    openWeek(2);
    const dialog = screen.getByRole('dialog', { name: 'Week 2' });
    fireEvent.change(within(dialog).getByLabelText('Activities'), {
      target: { value: 'Group work' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save Week' }));
    await until(() => world.toasts.some(([kind]) => kind === 'error'));
    expect(world.toasts.find(([kind]) => kind === 'error')![1]).toMatch(
      /^Week 2 can't be changed now/,
    );
    expect(screen.getByRole('dialog', { name: 'Week 2' })).toBeTruthy();
    expect((within(dialog).getByLabelText('Activities') as HTMLTextAreaElement).value).toBe(
      'Group work',
    );
  });

  test('offline: saved here against the version opened, sent later, and a refused push is discarded', async () => {
    const s = await school();
    const first = await mount(s);
    await openScheme();
    const scheme = (
      await gql(s.ada.token, '{ teacherSchemeOfWorks(input: {}) { items { id } } }', {})
    ).items[0].id;
    const weeks = await serverWeeks(s.ada.token, scheme);
    first.view.unmount();

    // Offline the scheme opened earlier in this run opens again.
    const offline = await mount(s, { online: false, handle: first.handle });
    await openScheme('Open (Offline — cached only)');
    expect(
      screen.getByText(
        "You can open schemes you've already viewed online; new ones need connectivity.",
      ),
    ).toBeTruthy();
    expect(screen.queryByText(/This scheme is empty/)).toBeNull();
    expect(
      (screen.getByRole('button', { name: 'Mark as Ready' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    for (const n of [2, 3]) {
      openWeek(n);
      const dialog = screen.getByRole('dialog', { name: `Week ${n}` });
      expect(
        within(dialog).getByText(
          "You're offline — your edit will be queued and sent when you reconnect.",
        ),
      ).toBeTruthy();
      fireEvent.change(within(dialog).getByLabelText('Activities'), {
        target: { value: `Drill ${n}` },
      });
      fireEvent.click(within(dialog).getByRole('button', { name: 'Save (Queue Offline)' }));
      await until(() => screen.queryByRole('dialog') === null);
      await until(
        shows(`0 of 3 weeks completed · ${n - 1} ${n === 2 ? 'edit' : 'edits'} waiting to sync`),
      );
    }
    expect(
      offline.world.toasts.filter(
        ([, m]) => m === "Week saved — offline, will sync when you're back online",
      ),
    ).toHaveLength(2);
    const stored = (await DB.get('scheme_of_work_weeks', weeks[1].id)) as any;
    expect(stored).toMatchObject({ version: 1, isDirty: 1, activities: 'Drill 2' });
    const queued = await DB.getPendingChanges('scheme_of_work_weeks');
    expect(queued.map((c: any) => c.baseVersion)).toEqual([1, 1]);
    offline.view.unmount();

    // Back online: week 3 is refused by the server, week 2 goes through.
    await suite.server.control('POST', '/push-answer', {
      operation: 'SyncTeacherSchemeOfWorkWeek',
      kind: 'REJECTED',
      reason: 'Not now',
    });
    const back = await mount(s, { handle: first.handle });
    await openScheme();
    await act(() => back.world.engine().syncOne('scheme_of_work_weeks'));
    await until(() => within(card(2)).queryByText("Couldn't sync (1)") !== null);
    expect(within(card(3)).getByText("Couldn't sync (1)")).toBeTruthy();
    fireEvent.click(within(card(2)).getByRole('button', { name: 'Discard' }));
    await until(() => within(card(2)).queryByText("Couldn't sync (1)") === null);
    expect(within(card(3)).getByText("Couldn't sync (1)")).toBeTruthy();
    expect((await serverWeeks(s.ada.token, scheme))[1]).toMatchObject({
      version: 1,
      activities: null,
    });
  });

  test('the lock is taken on opening, renewed while changes are unsaved, and let go on closing', async () => {
    const s = await school();
    await mount(s);
    await openScheme();
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    try {
      const locks = async () => (await suite.server.requests('AcquireWeekLock')).length;
      openWeek(1);
      await until(async () => (await locks()) === 1);
      const dialog = screen.getByRole('dialog', { name: 'Week 1' });
      fireEvent.change(within(dialog).getByLabelText('Activities'), { target: { value: 'x' } });
      await act(async () => vi.advanceTimersByTime(120_000));
      await until(async () => (await locks()) === 2);
      await act(async () => vi.advanceTimersByTime(120_000));
      await until(async () => (await locks()) === 3);
      // Back to the stored values: no more renewals.
      fireEvent.change(within(dialog).getByLabelText('Activities'), { target: { value: '' } });
      await act(async () => vi.advanceTimersByTime(240_000));
      fireEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
      await until(async () => (await suite.server.requests('ReleaseWeekLock')).length === 1);
      expect(await locks()).toBe(3);
    } finally {
      vi.useRealTimers();
    }
  });

  test("a colleague's fresh lock warns, and sign-off waits for the co-author", async () => {
    const s = await school();
    const { world } = await mount(s);
    await openScheme();
    const scheme = (
      await gql(s.ada.token, '{ teacherSchemeOfWorks(input: {}) { items { id } } }', {})
    ).items[0].id;
    const weeks = await serverWeeks(s.ada.token, scheme);
    await gql(s.ben.token, 'mutation($id: ID!) { acquireWeekLock(id: $id) { id } }', {
      id: weeks[0].id,
    });
    await act(() => world.engine().syncOne('scheme_of_work_weeks'));
    await until(() => within(card(1)).queryByText('Ben editing…') !== null);
    openWeek(1);
    expect(screen.getByText(/^Ben Eze is currently editing this week\./)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    fireEvent.click(screen.getByRole('button', { name: 'Mark as Ready' }));
    await screen.findByRole('button', { name: 'Signed off — waiting on co-author' });
    expect(screen.getByText('✓ Ada Obi')).toBeTruthy();
  });

  test('the national template fills an untouched scheme, or says there is none', async () => {
    const s = await school();
    const { world } = await mount(s);
    await openScheme('Open Scheme of Work', ID.civic);
    fireEvent.click(screen.getByRole('button', { name: 'Apply National Curriculum Template' }));
    await until(toastSaid(world, 'Filled 1 week from the national curriculum.'));
    await until(() => within(card(1)).queryByText('Citizenship') !== null);
    expect(screen.queryByText(/This scheme is empty/)).toBeNull();
    await openScheme('Open Scheme of Work', ID.art);
    await screen.findByText('Fine Art — JSS 1 — First Term');
    await until(
      () =>
        screen.queryByRole('article', { name: 'Week 1' })?.textContent?.includes('No topic yet') ??
        false,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Apply National Curriculum Template' }));
    await until(
      toastSaid(world, 'No matching national curriculum found for this subject/class/term.'),
    );
  });

  test("a co-author's save reaches the open page", async () => {
    const s = await school();
    await mount(s);
    await openScheme();
    const scheme = (
      await gql(s.ada.token, '{ teacherSchemeOfWorks(input: {}) { items { id } } }', {})
    ).items[0].id;
    const weeks = await serverWeeks(s.ben.token, scheme);
    const topic = await gql(
      s.ben.token,
      'mutation($input: CreateCurriculumTopicInput!) { createCurriculumTopic(input: $input) { id } }',
      { input: { subject: ID.maths, classGrade: 0, title: 'Angles' } },
    );
    // The page's live channel is open once the server has taken the subscription.
    await until(async () => (await suite.server.requests('OnSchemeOfWorkWeekUpdated')).length > 0);
    await gql(
      s.ben.token,
      'mutation($input: UpdateSchemeOfWorkWeekInput!) { updateSchemeOfWorkWeek(input: $input) { id } }',
      { input: { id: weeks[2].id, topics: [{ strand: null, topic: topic.id }], baseVersion: 1 } },
    );
    await until(() => within(card(3)).queryByText('Angles') !== null);
  });
});
