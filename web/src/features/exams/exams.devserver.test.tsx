// @vitest-environment page
// The Assessment Manager against the devserver: assessments and papers made offline reach the
// server with their calendar entries, the list's online-only actions, the access codes, the
// publishing and results panels, and the live monitor's room.
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { print } from 'graphql';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { DB } from '../../db';
import { clockHHMM } from '@tvh/common/dates/utcDays';
import { DELETE_EXAM } from './api/examDocuments';
import { adminSyncConfigs } from '../../sync/operations/library';
import { SocketProvider, type SocketClient } from '../../sync/socket';
import { setSchool } from '../../ui/store/schoolSlice';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { hookWorld, type HookWorld } from '@test/support/hookHarness';
import { until } from '@test/support/serverPageWorld';
import { closeSockets, idleSocket, socketTo } from '@test/support/socketClients';
import { AssessmentPage } from './pages/AssessmentPage';
import { AssessmentsPage } from './pages/AssessmentsPage';
import { ExamMonitorPage, POLL_MS } from './pages/ExamMonitorPage';
import { ExamPaperPage } from './pages/ExamPaperPage';
import { DEFAULT_PAPER_SETTINGS } from './model/paperWrites';

const suite = pageServerSuite();
afterEach(() => closeSockets());

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const SESSION = id('5e', 1);
const TERM = id('7e', 1);
const STUDENTS = [id('f0', 1), id('f0', 2)];

interface School {
  schoolId: string;
  token: string;
}

async function school(records: Record<string, unknown[]> = {}): Promise<School> {
  const seeded = await suite.server.seed({
    records: {
      sessions: [{ id: SESSION, year: 2026, currentTerm: 0, terms: [TERM] }],
      terms: [{ id: TERM, name: 'First Term', session: SESSION }],
      students: STUDENTS.map((sid, i) => ({
        id: sid,
        firstName: ['Ada', 'Bola'][i],
        lastName: ['Obi', 'Ade'][i],
      })),
      ...records,
    },
  });
  return { schoolId: seeded.school.id, token: seeded.school.token };
}

const STORES = ['sessions', 'terms', 'exams', 'events', 'exam_types', 'exam_access_codes'];

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

async function mount(
  s: School,
  path: string,
  { online = true, socket }: { online?: boolean; socket?: SocketClient } = {},
): Promise<HookWorld & { unmount: () => void }> {
  const handle = suite.client(s.token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => STORES.includes(c.storeName)),
    auth: { id: s.schoolId, type: 'admin' },
  });
  world.store.dispatch(setSchool({ id: s.schoolId, name: 'Hill Top School' } as never));
  const view = render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <SocketProvider client={socket ?? idleSocket()}>
          <MemoryRouter initialEntries={[path]}>
            <Routes>
              <Route path="/admin/exams" element={<AssessmentsPage />} />
              <Route path="/admin/exams/monitor/:id?" element={<ExamMonitorPage />} />
              <Route path="/admin/exams/:examId" element={<AssessmentPage />} />
              <Route path="/admin/exams/:examId/:typeId" element={<ExamPaperPage />} />
            </Routes>
            <Where />
          </MemoryRouter>
        </SocketProvider>,
      )}
    </ApolloProvider>,
  );
  if (online)
    for (const store of ['sessions', 'terms']) await act(() => world.engine().syncOne(store));
  return Object.assign(world, { unmount: view.unmount });
}

const toasted = (world: HookWorld, text: string) => () => world.toasts.some(([, m]) => m === text);

async function fillNewAssessment(name: string, date: string) {
  fireEvent.click(await screen.findByRole('button', { name: /New Assessment/ }));
  const dialog = await screen.findByRole('dialog');
  await until(() => within(dialog).queryByRole('option', { name: 'First Term' }) !== null);
  fireEvent.change(within(dialog).getByLabelText(/^Assessment Name/), { target: { value: name } });
  fireEvent.change(within(dialog).getByLabelText(/^Term/), { target: { value: TERM } });
  fireEvent.change(within(dialog).getByLabelText(/^Assessment Date/), { target: { value: date } });
  return dialog;
}

describe('assessments made offline', { timeout: 120_000 }, () => {
  test('write the entry and the assessment dirty, then reach the server with the real id', async () => {
    const s = await school();
    await DB.bulkPut(
      'sessions',
      [{ id: SESSION, year: 2026, terms: [TERM], currentTerm: 0 }] as never,
      { queue: false },
    );
    await DB.bulkPut(
      'terms',
      [{ id: TERM, name: 'First Term', session: { id: SESSION } }] as never,
      { queue: false },
    );
    const offline = await mount(s, '/admin/exams', { online: false });
    await fillNewAssessment('Term Test', '2026-03-04');
    fireEvent.click(screen.getByRole('button', { name: 'Create Assessment' }));
    await until(toasted(offline, 'Saved offline — will sync when online'));
    const events = (await DB.getAll('events')) as Array<Record<string, unknown>>;
    const exams = (await DB.getAll('exams')) as Array<Record<string, unknown>>;
    expect(events).toHaveLength(1);
    expect(exams).toHaveLength(1);
    expect(String(events[0].id)).toMatch(/^local_event_\d+$/);
    expect(String(exams[0].id)).toMatch(/^local_\d+$/);
    expect(exams[0]).toMatchObject({ eventId: events[0].id, cassId: null });
    expect([!!exams[0].isDirty, !!events[0].isDirty]).toEqual([true, true]);
    expect(events[0]).toMatchObject({
      category: 'ASSESSMENT',
      ref: { id: exams[0].id, model: 'Exam' },
    });
    await until(() => screen.queryByText('● Offline', { selector: 'span[title]' }) !== null);
    offline.unmount();

    // Back online, on the assessment's own page: the page follows the record to its server id.
    const world = await mount(s, `/admin/exams/${String(exams[0].id)}`);
    await until(() => screen.queryByRole('heading', { name: 'Term Test' }) !== null);
    // Its category reads as a word, not as the stored code.
    expect(screen.getByText('Type').nextElementSibling?.textContent).toBe('Internal');
    await act(async () => {
      await world.engine().syncOne('events');
      await world.engine().syncOne('exams');
    });
    const server = await suite.server.control<{ records: Array<Record<string, unknown>> }>(
      'GET',
      `/records?store=exams&school=${s.schoolId}`,
    );
    const realId = String(server.records[0].id);
    expect(realId).toMatch(/^[0-9a-f]{24}$/);
    await until(() => screen.getByTestId('where').textContent === `/admin/exams/${realId}`);
    const entries = await suite.server.control<{ records: Array<Record<string, unknown>> }>(
      'GET',
      `/records?store=events&school=${s.schoolId}`,
    );
    expect(entries.records[0].ref).toEqual({ id: realId, model: 'Exam' });
    // The next pull keeps the date on the card: the entry's ref names the assessment.
    await act(async () => {
      await world.engine().syncOne('events');
    });
    world.unmount();
    await mount(s, '/admin/exams');
    await until(() => screen.queryByText(/2026-03-04/) !== null);
  });

  test('a dropped connection mid-create keeps the assessment here with its own toast', async () => {
    const s = await school();
    const world = await mount(s, '/admin/exams');
    await fillNewAssessment('Mock', '2026-03-05');
    await suite.server.control('POST', '/fail', { operation: 'CreateExam', drop: true });
    fireEvent.click(screen.getByRole('button', { name: 'Create Assessment' }));
    await until(toasted(world, 'Network error — saved offline'));
    const exams = (await DB.getAll('exams')) as Array<Record<string, unknown>>;
    expect(exams.map((e) => [e.name, !!e.isDirty])).toEqual([['Mock', true]]);
  });

  test('refuses a name already used in the term before anything is sent', async () => {
    const s = await school({ exams: [{ name: 'Term Test', session: SESSION, term: TERM }] });
    const world = await mount(s, '/admin/exams');
    await act(() => world.engine().syncOne('exams'));
    await fillNewAssessment(' term test', '2026-03-05');
    fireEvent.click(screen.getByRole('button', { name: 'Create Assessment' }));
    await until(toasted(world, 'An assessment named "term test" already exists in this term.'));
    expect(await suite.server.requests('CreateExam')).toHaveLength(0);
    expect(screen.getByRole('dialog')).toBeTruthy();
  });
});

describe('the list', { timeout: 120_000 }, () => {
  test('counts the shown page against the total and refuses activation offline', async () => {
    const s = await school();
    await DB.bulkPut(
      'exams',
      Array.from({ length: 45 }, (_v, i) => ({
        id: id('e0', i + 1),
        name: `Exam ${i + 1}`,
        sessionId: SESSION,
        termId: TERM,
        acceptResponses: false,
        isFinalized: false,
        createdAt: new Date(2026, 0, 1 + i).toISOString(),
      })) as never,
      { queue: false },
    );
    const world = await mount(s, '/admin/exams', { online: false });
    await until(() => screen.queryByText('20 exams of 45') !== null);
    const card = screen.getByText('Exam 45').closest('li')!;
    fireEvent.click(within(card).getByRole('button', { name: '○ Activate' }));
    await until(toasted(world, 'Activating an exam requires an internet connection.'));
  });

  test("activating an assessment another admin has deleted shows the server's refusal", async () => {
    const s = await school();
    const examId = await assessment(s);
    const world = await mount(s, '/admin/exams');
    await act(() => world.engine().syncOne('exams'));
    await until(() => screen.queryByText('Term Test') !== null);
    const gone = await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${s.token}` },
      body: JSON.stringify({ query: print(DELETE_EXAM), variables: { id: examId } }),
    }).then((r) => r.json() as Promise<{ errors?: unknown[] }>);
    expect(gone.errors).toBeUndefined();
    const card = screen.getByText('Term Test').closest('li')!;
    fireEvent.click(within(card).getByRole('button', { name: '● Active' }));
    await until(() => world.toasts.length > 0);
    expect(world.toasts).toEqual([['error', 'Assessment not found.']]);
  });

  test('activates online and forgets a deleted assessment the server no longer has', async () => {
    const s = await school({
      exams: [{ name: 'Term Test', session: SESSION, term: TERM, acceptResponses: false }],
    });
    const world = await mount(s, '/admin/exams');
    await act(() => world.engine().syncOne('exams'));
    await until(() => screen.queryByText('Term Test') !== null);
    const card = () => screen.getByText('Term Test').closest('li')!;
    fireEvent.click(within(card()).getByRole('button', { name: '○ Activate' }));
    await until(toasted(world, 'Exam activated'));
    await until(() => within(card()).queryByRole('button', { name: '● Active' }) !== null);

    await suite.server.control('POST', '/fail', { operation: 'DeleteExam', code: 'NOT_FOUND' });
    fireEvent.click(within(card()).getByRole('button', { name: 'Delete' }));
    const confirm = await screen.findByRole('alertdialog');
    fireEvent.click(within(confirm).getByRole('button', { name: 'Delete' }));
    await until(toasted(world, 'Assessment deleted'));
    await until(() => screen.queryByText('Term Test') === null);
  });
});

async function assessment(s: School, token = s.token, name = 'Term Test') {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({
      query: `mutation($input: CreateExamInput!) { createExam(input: $input) { id event { id } } }`,
      variables: {
        input: {
          name,
          session: SESSION,
          term: TERM,
          event: { startDate: '2026-03-04', endDate: '2026-03-04' },
          settings: {},
        },
      },
    }),
  });
  return ((await res.json()) as { data: { createExam: { id: string } } }).data.createExam.id;
}

async function openAssessment(s: School, examId: string, online = true) {
  const world = await mount(s, `/admin/exams/${examId}`, { online });
  if (online) {
    await act(async () => {
      await world.engine().syncOne('exams');
      await world.engine().syncOne('events');
      await world.engine().syncOne('exam_types');
    });
  }
  await until(() => screen.queryByRole('heading', { name: 'Term Test' }) !== null);
  return world;
}

async function fillPaper(name: string, minutes: string, schedule: [string, string, string]) {
  fireEvent.click(screen.getByRole('button', { name: /New Category/ }));
  const dialog = await screen.findByRole('dialog');
  const set = (label: RegExp, value: string) =>
    fireEvent.change(within(dialog).getByLabelText(label), { target: { value } });
  set(/^Type Name/, name);
  set(/^Time Allowed/, minutes);
  set(/^Exam Date/, schedule[0]);
  set(/^Start Time/, schedule[1]);
  set(/^End Time/, schedule[2]);
  return dialog;
}

describe('papers', { timeout: 120_000 }, () => {
  test('made offline store seconds and a dated entry; online they send minutes', async () => {
    const s = await school();
    const examId = await assessment(s);
    const online = await openAssessment(s, examId);
    await fillPaper('Paper 1', '60', ['2026-03-04', '09:00', '10:00']);
    fireEvent.click(screen.getByRole('button', { name: 'Create Type' }));
    await until(toasted(online, 'Assessment category created'));
    const [sent] = await suite.server.requests('CreateExamType');
    expect((sent.variables as { input: Record<string, unknown> }).input).toMatchObject({
      exam: examId,
      type: 'Paper 1',
      timeAllowed: 60,
      isActive: false,
    });
    await until(() => screen.queryByText('60 min') !== null);
    online.unmount();

    const offline = await openAssessment(s, examId, false);
    const dialog = await fillPaper(' paper 1', '40', ['', '', '']);
    expect(within(dialog).getByText('Type name already exists.')).toBeTruthy();
    expect(
      (within(dialog).getByRole('button', { name: 'Create Type' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    fireEvent.change(within(dialog).getByLabelText(/^Type Name/), { target: { value: 'Paper 2' } });
    fireEvent.change(within(dialog).getByLabelText(/^Exam Date/), {
      target: { value: '2026-03-05' },
    });
    expect(
      within(dialog).getByText(
        'Provide an exam date, start time, and end time together — or leave all three blank to schedule later.',
      ),
    ).toBeTruthy();
    fireEvent.change(within(dialog).getByLabelText(/^Start Time/), { target: { value: '09:00' } });
    fireEvent.change(within(dialog).getByLabelText(/^End Time/), { target: { value: '09:40' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create Type' }));
    await until(toasted(offline, 'Saved offline — will sync when online'));
    const papers = (await DB.getAll('exam_types')) as Array<Record<string, unknown>>;
    const made = papers.find((p) => p.type === 'Paper 2')!;
    expect(made).toMatchObject({ timeAllowed: 2400, isActive: 0 });
    expect(!!made.isDirty).toBe(true);
    const entry = (await DB.get('events', String(made.eventId))) as Record<string, unknown>;
    expect(entry).toMatchObject({
      ref: { id: made.id, model: 'ExamType' },
      category: 'ASSESSMENT',
    });
    expect(new Date(String(entry.startTime)).getHours()).toBe(9);
    await until(() => screen.queryByText('40 min') !== null);
    expect(await suite.server.requests('CreateExamType')).toHaveLength(1);
  });
});

describe('the paper page', { timeout: 120_000 }, () => {
  test('an offline edit of an unscheduled paper keeps its schedule in a new linked entry', async () => {
    const s = await school();
    const EXAM = id('d0', 1);
    const PAPER = id('d1', 1);
    await DB.put(
      'exams',
      { id: EXAM, name: 'Term Test', sessionId: SESSION, termId: TERM } as never,
      { queue: false },
    );
    await DB.put(
      'exam_types',
      { id: PAPER, examId: EXAM, type: 'paper 1', timeAllowed: 3600, isActive: false } as never,
      { queue: false },
    );
    const world = await mount(s, `/admin/exams/${EXAM}/${PAPER}`, { online: false });
    expect(
      await screen.findByText('Student sessions require an internet connection to load.'),
    ).toBeTruthy();
    expect(screen.getByText('60 min')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '✎ Edit Type' }));
    const dialog = await screen.findByRole('dialog');
    const minutes = within(dialog).getByLabelText(/^Time Allowed/) as HTMLInputElement;
    expect(minutes.value).toBe('60');
    const set = (label: RegExp, value: string) =>
      fireEvent.change(within(dialog).getByLabelText(label), { target: { value } });
    set(/^Time Allowed/, '75');
    set(/^Exam Date/, '2026-03-06');
    set(/^Start Time/, '10:00');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
    await until(toasted(world, 'Assessment end time is required'));
    set(/^End Time/, '11:15');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
    await until(toasted(world, 'Saved offline — will sync when online'));
    const paper = (await DB.get('exam_types', PAPER)) as Record<string, unknown>;
    expect(paper.timeAllowed).toBe(4500);
    expect(String(paper.eventId)).toMatch(/^local_event_\d+$/);
    const entry = (await DB.get('events', String(paper.eventId))) as Record<string, unknown>;
    expect(entry).toMatchObject({ ref: { id: PAPER, model: 'ExamType' } });
    expect(new Date(String(entry.endTime)).getMinutes()).toBe(15);
    expect(!!entry.isDirty).toBe(true);
  });
});

describe('a paper saved without settings', { timeout: 120_000 }, () => {
  test('opens for editing with every switch at its default', async () => {
    const s = await school();
    const examId = await assessment(s, s.token, 'Mid-Term');
    const res = await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${s.token}` },
      body: JSON.stringify({
        query: `mutation($input: CreateExamTypeInput!) { createExamType(input: $input) { id } }`,
        variables: { input: { exam: examId, type: 'Paper 1', timeAllowed: 60, settings: {} } },
      }),
    });
    const paperId = ((await res.json()) as { data: { createExamType: { id: string } } }).data
      .createExamType.id;
    const world = await mount(s, `/admin/exams/${examId}/${paperId}`);
    await act(async () => {
      for (const store of ['exams', 'events', 'exam_types']) await world.engine().syncOne(store);
    });
    fireEvent.click(await screen.findByRole('button', { name: '✎ Edit Type' }));
    const dialog = await screen.findByRole('dialog');
    const group = within(dialog).getByRole('group', { name: 'Type Settings' });
    for (const head of ['Navigation', 'Randomization', 'Submission'])
      fireEvent.click(within(group).getByRole('button', { name: new RegExp(`^${head}`) }));
    const switches = within(group).getAllByRole('switch') as HTMLInputElement[];
    expect(switches).toHaveLength(7);
    expect(switches.map((s) => s.checked)).toEqual(Array(7).fill(true));
  });
});

describe('codes, publishing and results', { timeout: 120_000 }, () => {
  test('generates codes, stores them clean and copies them all', async () => {
    const s = await school();
    const examId = await assessment(s);
    const world = await openAssessment(s, examId);
    await fillPaper('Paper 1', '60', ['', '', '']);
    fireEvent.click(screen.getByRole('button', { name: 'Create Type' }));
    await until(toasted(world, 'Assessment category created'));
    const writes: string[] = [];
    Object.defineProperty(globalThis.navigator, 'clipboard', {
      configurable: true,
      value: { writeText: async (t: string) => void writes.push(t) },
    });
    const codes = await screen.findByRole('button', { name: 'Codes' });
    // Drawn as an icon, which every font shows, beside the text.
    expect(codes.querySelector('svg')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Analytics' }).querySelector('svg')).toBeTruthy();
    fireEvent.click(codes);
    const dialog = await screen.findByRole('dialog');
    expect(await within(dialog).findByText('No codes generated yet for this paper.')).toBeTruthy();
    const set = (label: RegExp, value: string) =>
      fireEvent.change(within(dialog).getByLabelText(label), { target: { value } });
    set(/^How many codes/, '0');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Generate Codes' }));
    await until(toasted(world, 'Enter a count of at least 1'));
    expect(await suite.server.requests('GenerateExamAccessCodes')).toHaveLength(0);

    set(/^How many codes/, '2');
    set(/^Uses per code/, '3');
    set(/^Expires/, '2026-03-10');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Generate Codes' }));
    await until(toasted(world, 'Generated 2 exam codes'));
    const [sent] = await suite.server.requests('GenerateExamAccessCodes');
    const input = (sent.variables as { input: Record<string, unknown> }).input;
    expect(input).toMatchObject({ count: 2, maxUsesPerCode: 3 });
    const expiry = new Date(String(input.expiresAt));
    expect([expiry.getDate(), expiry.getHours(), expiry.getMinutes(), expiry.getSeconds()]).toEqual(
      [10, 23, 59, 59],
    );
    const stored = (await DB.getAll('exam_access_codes')) as Array<Record<string, unknown>>;
    expect(stored).toHaveLength(2);
    expect(stored.every((c) => !c.isDirty && c.maxUses === 3 && c.examId === examId)).toBe(true);
    await until(() => within(dialog).queryByText('Existing codes (2)') !== null);
    fireEvent.click(within(dialog).getByRole('button', { name: /Copy All/ }));
    await until(toasted(world, 'Copied all codes'));
    expect(writes[0].split('\n').sort()).toEqual(stored.map((c) => String(c.code)).sort());
  });

  test('keeps publishing back while the timetable has a problem; holds results until released', async () => {
    const s = await school();
    const examId = await assessment(s);
    await fetch(`${suite.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${s.token}` },
      body: JSON.stringify({
        query: `mutation($input: CreateExamTypeInput!) { createExamType(input: $input) { id } }`,
        variables: { input: { exam: examId, type: 'Paper 1', timeAllowed: 60, settings: {} } },
      }),
    });
    await openAssessment(s, examId);
    const publishing = screen.getByRole('region', { name: 'Publishing' });
    await until(
      () => within(publishing).queryByText('"Paper 1" has no date and times yet.') !== null,
    );
    expect(
      (within(publishing).getByRole('button', { name: 'Publish exam' }) as HTMLButtonElement)
        .disabled,
    ).toBe(true);

    const results = screen.getByRole('region', { name: 'Results' });
    await until(() => within(results).queryByText('Shown when each student hands in') !== null);
    fireEvent.click(within(results).getByRole('button', { name: 'Hold results' }));
    expect(within(results).getByRole('button', { name: 'Cancel' })).toBeTruthy();
    fireEvent.click(within(results).getByRole('button', { name: 'Hold results' }));
    await until(() => within(results).queryByText('Results held until you release them.') !== null);
    const [held] = await suite.server.requests('HoldExamResults');
    expect(held.variables).toEqual({ exam: examId, until: null });
    await until(() => within(results).queryByText('Held until you release them') !== null);
  });

  test('"Check papers" opens the paper checks of the assessment when the server opens them', async () => {
    const s = await school();
    const examId = await assessment(s);
    await openAssessment(s, examId);
    fireEvent.click(await screen.findByRole('button', { name: 'Check papers' }));
    expect(screen.getByTestId('where').textContent).toBe(`/admin/exams/${examId}/quality`);
  });

  test('an assessment not kept here is one message, with no panel or action on it', async () => {
    const s = await school();
    await assessment(s);
    const world = await mount(s, `/admin/exams/${id('e0', 9)}`);
    await act(() => world.engine().syncOne('exams'));
    expect(await screen.findByText('This assessment could not be found.')).toBeTruthy();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual([
      'Back to assessments',
    ]);
    expect(screen.queryByRole('region', { name: 'Publishing' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Back to assessments' }));
    expect(screen.getByTestId('where').textContent).toBe('/admin/exams');
  });

  test('a paper not kept here says so, and asks the server nothing about its sittings', async () => {
    const s = await school();
    const examId = await assessment(s);
    const world = await mount(s, `/admin/exams/${examId}/${id('e2', 9)}`);
    await act(() => world.engine().syncOne('exam_types'));
    expect(await screen.findByText("This exam type couldn't be found.")).toBeTruthy();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Back to Exam']);
    expect(await suite.server.requests('ExamStudentSession')).toEqual([]);
    expect(world.toasts).toEqual([]);
  });

  test('offline both panels say they need a connection', async () => {
    const s = await school();
    const examId = await assessment(s);
    const first = await openAssessment(s, examId);
    first.unmount();
    await openAssessment(s, examId, false);
    expect(screen.getAllByText('Needs a connection.')).toHaveLength(2);
    // The paper checks are the server's: nothing offers them offline.
    expect(screen.queryByRole('button', { name: 'Check papers' })).toBeNull();
  });
});

async function paperVia(s: School, examId: string, type: string, event: object | null = null) {
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${s.token}` },
    body: JSON.stringify({
      query: `mutation($input: CreateExamTypeInput!) { createExamType(input: $input) { id } }`,
      variables: {
        input: { exam: examId, type, timeAllowed: 60, settings: DEFAULT_PAPER_SETTINGS, event },
      },
    }),
  });
  const answer = (await res.json()) as { data?: { createExamType?: { id: string } } };
  expect(answer.data?.createExamType?.id).toBeTruthy();
  return answer.data!.createExamType!.id;
}

// Each action the server refuses for a real reason: the page shows the server's own words, no
// success, and keeps what was typed.
describe('refusals reach the page', { timeout: 120_000 }, () => {
  const SUCCESS = [
    'Assessment created',
    'Assessment category created',
    'Assessment updated',
    'Type updated',
    'Network error — saved offline, will retry',
    'Saved offline — will sync when online',
    'Network error — saved offline',
  ];
  test.each([
    {
      action: 'a new assessment named as one another admin has just made',
      message: 'An assessment named "Term Test" already exists in this term.',
      async run(s: School, world: HookWorld) {
        await act(() => world.engine().syncOne('exams'));
        // Made on the server after this computer read its assessments.
        await assessment(s);
        await fillNewAssessment('Term Test', '2026-03-05');
        fireEvent.click(screen.getByRole('button', { name: 'Create Assessment' }));
        return () => {
          const dialog = screen.getByRole('dialog');
          return (within(dialog).getByLabelText(/^Assessment Name/) as HTMLInputElement).value;
        };
      },
      kept: 'Term Test',
      path: () => '/admin/exams',
      async after() {
        const exams = (await DB.getAll('exams')) as Array<Record<string, unknown>>;
        expect(exams.filter((e) => !!e.isDirty)).toEqual([]);
      },
    },
    {
      action: 'renaming an assessment to a name another admin has just used',
      message: 'An assessment named "Term Test" already exists in this term.',
      async run(s: School) {
        // Made on the server after this computer read its assessments.
        await assessment(s);
        fireEvent.click(screen.getByRole('button', { name: '✎ Edit Exam' }));
        const dialog = await screen.findByRole('dialog');
        const name = within(dialog).getByLabelText(/^Exam Name/) as HTMLInputElement;
        fireEvent.change(name, { target: { value: 'Term Test' } });
        fireEvent.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
        return () => name.value;
      },
      kept: 'Term Test',
      path: (examId: string) => `/admin/exams/${examId}`,
      async after() {
        const exams = (await DB.getAll('exams')) as Array<Record<string, unknown>>;
        expect(exams.map((e) => [e.name, !!e.isDirty])).toEqual([['Mid-Term', false]]);
        expect(screen.getByRole('dialog')).toBeTruthy();
      },
    },
    {
      action: 'a new paper named as one another admin has just made',
      message: 'Type name already exists.',
      async run(s: School, _world: HookWorld, examId: string) {
        // Made on the server after this computer read the papers.
        await paperVia(s, examId, 'Paper 2');
        const dialog = await fillPaper('Paper 2', '40', ['', '', '']);
        fireEvent.click(within(dialog).getByRole('button', { name: 'Create Type' }));
        return () => (within(dialog).getByLabelText(/^Type Name/) as HTMLInputElement).value;
      },
      kept: 'Paper 2',
      path: (examId: string) => `/admin/exams/${examId}`,
      async after() {
        const papers = (await DB.getAll('exam_types')) as Array<Record<string, unknown>>;
        expect(papers.filter((p) => !!p.isDirty)).toEqual([]);
        // The server refused it, not the form's own check of the papers it knew.
        expect(await suite.server.requests('CreateExamType')).toHaveLength(1);
      },
    },
    {
      action: 'renaming a paper to a name another admin has just used',
      message: 'Type name already exists.',
      heading: /Paper 1/,
      async run(s: School, _world: HookWorld, examId: string) {
        // Made on the server after this computer read the papers.
        await paperVia(s, examId, 'Paper 2');
        fireEvent.click(screen.getByRole('button', { name: '✎ Edit Type' }));
        const dialog = await screen.findByRole('dialog');
        const name = within(dialog).getByLabelText(/^Type Name/) as HTMLInputElement;
        fireEvent.change(name, { target: { value: 'Paper 2' } });
        fireEvent.click(within(dialog).getByRole('button', { name: 'Save Changes' }));
        return () => name.value;
      },
      kept: 'Paper 2',
      path: (examId: string, paperId: string) => `/admin/exams/${examId}/${paperId}`,
      async after() {
        const papers = (await DB.getAll('exam_types')) as Array<Record<string, unknown>>;
        expect(papers.map((p) => [p.type, !!p.isDirty])).toEqual([['Paper 1', false]]);
        expect(screen.getByRole('dialog')).toBeTruthy();
        expect(await suite.server.requests('UpdateExamType')).toHaveLength(1);
      },
    },
    {
      action: 'more access codes than the server makes at once',
      message: 'Make between 1 and 500 codes at a time.',
      async run() {
        fireEvent.click(await screen.findByRole('button', { name: 'Codes' }));
        const dialog = await screen.findByRole('dialog');
        await within(dialog).findByText('No codes generated yet for this paper.');
        const count = within(dialog).getByLabelText(/^How many codes/) as HTMLInputElement;
        fireEvent.change(count, { target: { value: '501' } });
        fireEvent.click(within(dialog).getByRole('button', { name: 'Generate Codes' }));
        return () => count.value;
      },
      kept: '501',
      path: (examId: string) => `/admin/exams/${examId}`,
      async after() {
        expect(await DB.getAll('exam_access_codes')).toEqual([]);
        expect(screen.queryByText(/^Generated/)).toBeNull();
      },
    },
    {
      action: 'publishing once another paper without times has been added',
      message: '"Paper 2" has no date and times yet.',
      async run(s: School, _world: HookWorld, examId: string) {
        const publishing = screen.getByRole('region', { name: 'Publishing' });
        const publish = () =>
          within(publishing).getByRole('button', { name: 'Publish exam' }) as HTMLButtonElement;
        await until(() => !publish().disabled);
        await paperVia(s, examId, 'Paper 2');
        fireEvent.click(publish());
        await until(
          () =>
            within(publishing).queryByText('"Paper 2" has no date and times yet.', {
              selector: 'p',
            }) !== null,
        );
        expect(within(publishing).queryByText('Published.')).toBeNull();
        return () => within(publishing).getByText('Draft').textContent ?? '';
      },
      kept: 'Draft',
      path: (examId: string) => `/admin/exams/${examId}`,
      async after() {},
    },
    {
      action: 'holding results until a time already past',
      message: 'Hold results until a time still to come.',
      async run() {
        const results = screen.getByRole('region', { name: 'Results' });
        await until(() => within(results).queryByText('Shown when each student hands in') !== null);
        fireEvent.click(within(results).getByRole('button', { name: 'Hold results' }));
        const until_ = within(results).getByLabelText(/^Hold until/) as HTMLInputElement;
        fireEvent.change(until_, { target: { value: '2020-01-06T09:00' } });
        fireEvent.click(within(results).getByRole('button', { name: 'Hold results' }));
        await until(
          () => within(results).queryByText('Hold results until a time still to come.') !== null,
        );
        expect(within(results).queryByText(/^Held until|^Results held/)).toBeNull();
        return () => (within(results).getByLabelText(/^Hold until/) as HTMLInputElement).value;
      },
      kept: '2020-01-06T09:00',
      path: (examId: string) => `/admin/exams/${examId}`,
      async after() {},
    },
  ])('$action', async ({ message, run, kept, path, after, heading }) => {
    const s = await school();
    const examId = await assessment(s, s.token, 'Mid-Term');
    const paperId = await paperVia(s, examId, 'Paper 1', {
      startDate: '2027-03-04',
      endDate: '2027-03-04',
      startTime: new Date(2027, 2, 4, 9).toISOString(),
      endTime: new Date(2027, 2, 4, 10).toISOString(),
    });
    const where = path(examId, paperId);
    const world = await mount(s, where);
    if (where !== '/admin/exams') {
      await act(async () => {
        for (const store of ['exams', 'events', 'exam_types']) await world.engine().syncOne(store);
      });
      await until(() => screen.queryByRole('heading', { name: heading ?? 'Mid-Term' }) !== null);
    }
    const typed = await run(s, world, examId);
    await until(
      () =>
        world.toasts.some(([, m]) => m === message) || screen.queryAllByText(message).length > 0,
    );
    expect(world.toasts.filter(([kind]) => kind === 'success')).toEqual([]);
    for (const text of SUCCESS) expect(world.toasts.some(([, m]) => m === text)).toBe(false);
    expect(typed()).toBe(kept);
    await after();
  });
});

describe('the live monitor', { timeout: 120_000 }, () => {
  const EXAM = id('d0', 1);
  const PAPER = id('d1', 1);

  async function sittings() {
    const s = await school({
      exams: [{ id: EXAM, name: 'Term Test', session: SESSION, term: TERM }],
      exam_types: [{ id: PAPER, exam: EXAM, type: 'paper 1' }],
      student_exam_sessions: [
        {
          student: STUDENTS[0],
          exam: EXAM,
          examType: PAPER,
          status: 'ACTIVE',
          questionsAnswered: 3,
          totalQuestions: 10,
          timeAllowedSecs: 1200,
          timeUsedSecs: 899,
        },
        { student: STUDENTS[1], exam: EXAM, examType: PAPER, status: 'SUBMITTED' },
      ],
    });
    await DB.put('exam_types', { id: PAPER, examId: EXAM, type: 'paper 1' } as never, {
      queue: false,
    });
    globalThis.sessionStorage.setItem('token', s.token);
    return s;
  }

  const rowOf = (name: string) => screen.getByText(name, { exact: false }).closest('li')!;

  test('joins the paper room, follows its messages and acts on one sitting at a time', async () => {
    const s = await sittings();
    const socket = socketTo(suite.server.url);
    const world = await mount(s, `/admin/exams/monitor/${PAPER}`, { socket });
    await until(() => screen.queryByText('Live Monitor — Paper 1') !== null);
    await until(() => screen.queryByText('● Live') !== null);
    await until(async () =>
      (await suite.server.socketEvents()).some(([e]) => e === 'joinExamRoom'),
    );
    const events = (await suite.server.socketEvents()).map(([e, p]) => [e, p]);
    const auth = events.findIndex(([e]) => e === 'authenticate');
    const join = events.findIndex(([e]) => e === 'joinExamRoom');
    expect(auth).toBeGreaterThanOrEqual(0);
    expect(join).toBeGreaterThan(auth);
    expect(events[join][1]).toEqual({ examTypeId: PAPER });

    await until(() => screen.queryByText('Ada Obi', { exact: false }) !== null);
    expect(within(rowOf('Ada Obi')).getByText('5:01')).toBeTruthy();
    expect(screen.getByText('2 students')).toBeTruthy();

    const publish = (payload: unknown) =>
      suite.server.control('POST', '/publish', {
        channel: 'socket',
        room: `examType:${PAPER}`,
        event: 'studentExamSession',
        payload,
      });
    await publish({ session: { studentId: STUDENTS[1], deleted: true } });
    await until(() => screen.queryByText('Bola Ade', { exact: false }) === null);
    await publish({ session: { studentId: id('f0', 9), firstName: 'Chidi', status: 'ACTIVE' } });
    await until(() => screen.queryByText('Chidi', { exact: false }) !== null);

    fireEvent.click(within(rowOf('Ada Obi')).getByRole('button', { name: /Ada Obi/ }));
    const pause = within(rowOf('Ada Obi')).getByRole('button', { name: '⏸ Pause' });
    fireEvent.click(pause);
    // A second press while the first runs sends nothing more.
    // While the pause is sent the row's buttons are busy, their names saying so.
    fireEvent.click(within(rowOf('Ada Obi')).getByRole('button', { name: /^⏹ Force Submit/ }));
    await until(toasted(world, 'Pause successful'));
    expect(await suite.server.requests('PauseStudentExam')).toHaveLength(1);
    expect(await suite.server.requests('ForceSubmitStudentExam')).toHaveLength(0);
    await until(
      () => within(rowOf('Ada Obi')).queryByRole('button', { name: '▶ Resume' }) !== null,
    );
    // The pause reads on the app's own clock form, as every other time does.
    const { records } = await suite.server.control<{ records: Array<Record<string, unknown>> }>(
      'GET',
      `/records?store=student_exam_sessions&school=${s.schoolId}`,
    );
    const paused = records.find((r) => r.status === 'PAUSED');
    expect(paused?.pausedAt).toBeTruthy();
    const since = `Paused since ${clockHHMM(paused!.pausedAt)} — `;
    expect(since).toMatch(/^Paused since \d{2}:\d{2} — $/);
    expect(
      within(rowOf('Ada Obi')).getByText(
        (_, el) => el?.tagName === 'P' && el.textContent!.startsWith(since),
      ),
    ).toBeTruthy();
  });

  test("shows the server's refusal of an action and keeps the minutes typed", async () => {
    const s = await sittings();
    const world = await mount(s, `/admin/exams/monitor/${PAPER}`);
    await until(() => screen.queryByText('Ada Obi', { exact: false }) !== null);
    fireEvent.click(within(rowOf('Ada Obi')).getByRole('button', { name: /Ada Obi/ }));
    const minutes = within(rowOf('Ada Obi')).getByLabelText('Minutes to add') as HTMLInputElement;
    fireEvent.change(minutes, { target: { value: '601' } });
    fireEvent.click(within(rowOf('Ada Obi')).getByRole('button', { name: '+ Extend Time' }));
    await until(() => world.toasts.length > 0);
    expect(world.toasts).toEqual([['error', 'Extend by 1 to 600 whole minutes.']]);
    expect(minutes.value).toBe('601');
    const { records } = await suite.server.control<{ records: Array<Record<string, unknown>> }>(
      'GET',
      `/records?store=student_exam_sessions&school=${s.schoolId}`,
    );
    expect(records.map((r) => r.extraTimeSecs ?? 0)).toEqual([0, 0]);
  });

  test('falls back to polling every 15 seconds after a socket error', async () => {
    const s = await sittings();
    const socket = socketTo(suite.server.url);
    await mount(s, `/admin/exams/monitor/${PAPER}`, { socket });
    await until(() => screen.queryByText('● Live') !== null);
    await until(async () =>
      (await suite.server.socketEvents()).some(([e]) => e === 'joinExamRoom'),
    );
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    try {
      await suite.server.control('POST', '/publish', {
        channel: 'socket',
        room: `examType:${PAPER}`,
        event: 'studentExamSession',
        payload: { error: 'room closed' },
      });
      await until(() => screen.queryByText('○ Polling') !== null);
      const before = (await suite.server.requests('ExamSessionStats')).length;
      await act(async () => {
        vi.advanceTimersByTime(POLL_MS);
      });
      await until(async () => (await suite.server.requests('ExamSessionStats')).length > before);
      await until(async () => (await suite.server.requests('ExamStudentSession')).length > before);
    } finally {
      vi.useRealTimers();
    }
  });

  test('an id that is not a server id shows the guidance and joins nothing', async () => {
    const s = await sittings();
    const socket = socketTo(suite.server.url);
    await mount(s, '/admin/exams/monitor/local_17', { socket });
    expect(await screen.findByRole('button', { name: 'Go to Assessments' })).toBeTruthy();
    expect(screen.getByText(/Live Monitor needs a specific assessment category/)).toBeTruthy();
    await until(() => socket.connected);
    expect((await suite.server.socketEvents()).filter(([e]) => e === 'joinExamRoom')).toEqual([]);
  });
});
