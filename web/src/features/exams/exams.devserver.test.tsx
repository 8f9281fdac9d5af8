// @vitest-environment jsdom
// The Assessment Manager against the devserver: assessments and papers made offline reach the
// server with their calendar entries, the list's online-only actions, the access codes, the
// publishing and results panels, and the live monitor's room.
import { ApolloProvider } from '@apollo/client';
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, test } from 'vitest';
import { DB } from '../../db';
import { adminSyncConfigs } from '../../sync/operations/library';
import { SocketProvider, type SocketClient } from '../../sync/socket';
import { setSchool } from '../../ui/store/schoolSlice';
import { pageServerSuite } from '../../../test/support/pageServerSuite';
import { hookWorld, type HookWorld } from '../../../test/support/hookHarness';
import { until } from '../../../test/support/serverPageWorld';
import { closeSockets, idleSocket } from '../../../test/support/socketClients';
import { AssessmentPage } from './pages/AssessmentPage';
import { AssessmentsPage } from './pages/AssessmentsPage';
import { ExamMonitorPage } from './pages/ExamMonitorPage';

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
      false,
    );
    await DB.bulkPut(
      'terms',
      [{ id: TERM, name: 'First Term', session: { id: SESSION } }] as never,
      false,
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
      false,
    );
    const world = await mount(s, '/admin/exams', { online: false });
    await until(() => screen.queryByText('20 exams of 45') !== null);
    const card = screen.getByText('Exam 45').closest('li')!;
    fireEvent.click(within(card).getByRole('button', { name: '○ Activate' }));
    await until(toasted(world, 'Activating an exam requires an internet connection.'));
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
