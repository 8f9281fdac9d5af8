// @vitest-environment page
import { ApolloProvider, type ApolloClient, type NormalizedCacheObject } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { StudentAttendanceTab } from './StudentAttendanceTab';

const suite = devserverSuite();
afterEach(cleanup);

const STUDENT = 'b0000000000000000000000a';
const TERM = 'd0000000000000000000000a';
const SESSION = 'f0000000000000000000000a';
const WAIT = { timeout: 10_000 };
// Monday 5 October 2026, 09:00 on this computer's clock.
const MONDAY_MORNING = new Date(2026, 9, 5, 9, 0);

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
  await DB.put(
    'sessions',
    { id: SESSION, year: 2026, termIds: [TERM], currentTerm: 0 },
    { queue: false },
  );
  await DB.put(
    'terms',
    { id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11', sessionId: SESSION },
    { queue: false },
  );
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(() => {
  localStorage.setItem('auth', JSON.stringify({ id: 'sch', name: 'Hill Top', type: 'admin' }));
});

async function signedIn() {
  const seeded = await suite.server.seed({
    records: {
      terms: [{ id: TERM, name: 'First Term', start: '2026-09-07', end: '2026-12-11' }],
      students: [{ id: STUDENT, firstName: 'Ngozi', lastName: 'Okafor', studentId: 'ok1' }],
    },
  });
  return suite.client(seeded.school.token).client;
}

function show(
  client: ApolloClient<NormalizedCacheObject>,
  { sessionId = SESSION as string | null, now = MONDAY_MORNING } = {},
) {
  const world = hookWorld({ online: true });
  world.store.dispatch(
    setSchool({ id: 'sch', sessionId, markAttendanceSettings: { closeTime: '2:00 PM' } }),
  );
  render(
    <ApolloProvider client={client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[`/admin/students/${STUDENT}/attendance`]}>
          <Routes>
            <Route
              path="/admin/students/:id/attendance"
              element={<StudentAttendanceTab now={() => now} />}
            />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const choose = (label: string, index: number, value: string) =>
  fireEvent.change(screen.getAllByLabelText(label)[index], { target: { value } });

test('today before the close time asks for Time In only, and the mark reaches the server', async () => {
  const client = await signedIn();
  show(client);
  await waitFor(
    async () => expect(await suite.server.requests('GetStudentAttendanceReport')).toHaveLength(1),
    WAIT,
  );
  const [asked] = await suite.server.requests('GetStudentAttendanceReport');
  expect(asked.variables).toEqual({ studentId: STUDENT, start: '2026-09-07', end: '2026-12-11' });
  expect(screen.getByTestId('chosen-day').textContent).toBe('Monday 05 Oct 2026');

  fireEvent.click(await screen.findByRole('button', { name: 'Mark present' }, WAIT));
  expect(screen.getByText('Time In')).toBeTruthy();
  expect(screen.queryByText('Time Out')).toBeNull();
  choose('Hour:', 0, '13');
  choose('Minute:', 0, '00');
  choose('Period:', 0, 'AM');
  fireEvent.click(screen.getAllByRole('button', { name: 'Mark present' }).at(-1)!);
  // Hour 13 is not among the choices, so the form still lacks an hour.
  expect(screen.getByRole('alert').textContent).toBe('Invalid time in hour');
  choose('Hour:', 0, '07');
  choose('Minute:', 0, '45');
  await act(async () => {
    fireEvent.click(screen.getAllByRole('button', { name: 'Mark present' }).at(-1)!);
  });

  await waitFor(
    async () => expect(await suite.server.requests('MarkAttendance')).toHaveLength(1),
    WAIT,
  );
  const [sent] = await suite.server.requests('MarkAttendance');
  expect(sent.variables).toEqual({
    input: {
      date: '2026-10-05T00:00:00.000Z',
      status: 'PRESENT',
      student: STUDENT,
      term: TERM,
      reason: '',
      timein: new Date(2026, 9, 5, 7, 45).toISOString(),
      timeout: null,
      markedBy: 'ADMIN',
    },
  });
  // The report is read again and shows the day's record.
  await waitFor(
    async () => expect(await suite.server.requests('GetStudentAttendanceReport')).toHaveLength(2),
    WAIT,
  );
  await screen.findByText('PRESENT', {}, WAIT);
  expect(screen.getByText('05 Oct 2026')).toBeTruthy();
  expect(screen.getByText('07:45')).toBeTruthy();
  expect(screen.getByText('ADMIN')).toBeTruthy();
  expect(screen.queryByRole('button', { name: 'Mark present' })).toBeNull();
});

test('no day is offered for marking before the report has said whether it is marked', async () => {
  const client = await signedIn();
  await suite.server.control('POST', '/fail', {
    operation: 'GetStudentAttendanceReport',
    hang: true,
  });
  show(client);
  await waitFor(
    async () => expect(await suite.server.requests('GetStudentAttendanceReport')).toHaveLength(1),
    WAIT,
  );
  await screen.findByText('Loading attendance…', {}, WAIT);
  for (const name of ['Mark present', 'Mark absent', 'Grant leave'])
    expect(screen.queryByRole('button', { name })).toBeNull();
});

test('an earlier day skips the weekend and asks for both times, refusing equal ones', async () => {
  const client = await signedIn();
  show(client);
  await screen.findByRole('button', { name: 'Mark present' }, WAIT);
  fireEvent.click(screen.getByRole('button', { name: 'Previous day' }));
  expect(screen.getByTestId('chosen-day').textContent).toBe('Friday 02 Oct 2026');
  expect(screen.getByRole('button', { name: 'Go to today' })).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Mark present' }));
  expect(screen.getByText('Time Out')).toBeTruthy();
  for (const index of [0, 1]) {
    choose('Hour:', index, '08');
    choose('Minute:', index, '00');
    choose('Period:', index, 'AM');
  }
  fireEvent.click(screen.getAllByRole('button', { name: 'Mark present' }).at(-1)!);
  expect(screen.getByRole('alert').textContent).toBe('Timeout must be greater than time in');
  expect(await suite.server.requests('MarkAttendance')).toHaveLength(0);
});

test('a day after today offers only leave', async () => {
  const client = await signedIn();
  show(client);
  await screen.findByRole('button', { name: 'Mark present' }, WAIT);
  fireEvent.click(screen.getByRole('button', { name: 'Next day' }));
  expect(screen.getByTestId('chosen-day').textContent).toBe('Tuesday 06 Oct 2026');
  expect(screen.queryByRole('button', { name: 'Mark present' })).toBeNull();
  expect(screen.queryByRole('button', { name: 'Mark absent' })).toBeNull();
  expect(screen.getByRole('button', { name: 'Grant leave' })).toBeTruthy();
});

test('without a current term nothing is asked of the server', async () => {
  const client = await signedIn();
  show(client, { sessionId: null });
  await screen.findByText('There is no current term, so no attendance can be shown.', {}, WAIT);
  await act(() => new Promise((r) => setTimeout(r, 300)));
  expect(await suite.server.requests('GetStudentAttendanceReport')).toHaveLength(0);
  expect(screen.queryByRole('button', { name: 'Mark present' })).toBeNull();
});

test("a failing report shows the server's message", async () => {
  const client = await signedIn();
  await suite.server.control('POST', '/fail', {
    operation: 'GetStudentAttendanceReport',
    code: 'FORBIDDEN',
    message: 'Reports are closed for maintenance.',
  });
  const world = show(client);
  await screen.findByText('Reports are closed for maintenance.', {}, WAIT);
  expect(world.toasts).toContainEqual(['error', 'Reports are closed for maintenance.']);
});
