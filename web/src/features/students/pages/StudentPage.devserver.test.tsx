// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { StudentFeesTab } from './StudentFeesTab';
import { StudentPage } from './StudentPage';
import { TeacherStudentDetails, TeacherStudentView } from './TeacherStudentView';

vi.setConfig({ testTimeout: 30_000 });

const suite = devserverSuite();
afterEach(cleanup);

const STUDENT = 'b0000000000000000000000a';

let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});

async function seeded(status = 'ACTIVE') {
  const seed = await suite.server.seed({
    school: { email: 'head@school.test', password: 'secret1' },
    records: {
      students: [
        {
          id: STUDENT,
          firstName: 'ada',
          lastName: 'obi',
          studentId: 'js001',
          status,
          dob: '2011-09-10',
          phone: '08030000000',
        },
      ],
    },
  });
  await DB.put(
    'students',
    {
      id: STUDENT,
      schoolId: seed.school.id,
      firstName: 'ada',
      lastName: 'obi',
      studentId: 'js001',
      status,
      isActive: true,
      phone: '08011111111',
    } as never,
    { queue: false },
  );
  return seed;
}

function open(token: string, { online = true, path = `/admin/students/${STUDENT}` } = {}) {
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: 'sch1' }));
  const { client } = suite.client(token, { offline: !online });
  render(
    <ApolloProvider client={client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path="/admin/students" element={<p>Directory</p>} />
            <Route
              path="/admin/students/:id"
              element={<StudentPage now={() => new Date('2025-08-20T09:00:00Z')} />}
            />
            <Route path="/admin/students/:id/fees" element={<StudentFeesTab />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const confirmIn = async (label: string) => {
  const dialog = await screen.findByRole('alertdialog');
  fireEvent.click(within(dialog).getByRole('button', { name: label }));
};

test('online, the server copy shows and deleting removes the local row', async () => {
  const seed = await seeded();
  const world = open(seed.school.token);
  // The server's phone replaces the local one; the age counts by UTC month.
  expect(await screen.findByText('08030000000', {}, { timeout: 10_000 })).toBeTruthy();
  expect(screen.getByText('13')).toBeTruthy();
  // The average says what it averages, so it is not read as the report card's percentage.
  expect(screen.getByText('Average').parentElement?.textContent).toMatch(
    /^(\d+%|—)AverageMean of this term's marks, not the report card's weighted total$/,
  );

  fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
  await confirmIn('Delete');
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Student deleted']), {
    timeout: 10_000,
  });
  expect(await screen.findByText('Directory')).toBeTruthy();
  expect(await DB.get('students', STUDENT)).toBeFalsy();
});

test('the date of birth reads as a date, not as the stored day key', async () => {
  const seed = await seeded();
  open(seed.school.token);
  // Short month names follow the ICU in use: "Sep" or "Sept".
  const born = await screen.findByText(/^10 Sept? 2011$/, {}, { timeout: 10_000 });
  expect(born.closest('div')?.textContent).toContain('Date of Birth');
  expect(document.body.textContent).not.toMatch(/\d{4}-\d{2}-\d{2}/);
});

test('a refused deletion keeps the local row and says why', async () => {
  const seed = await seeded();
  await suite.server.control('POST', '/fail', {
    operation: 'deleteStudent',
    code: 'FORBIDDEN',
    message: 'Not today.',
  });
  const world = open(seed.school.token);
  await screen.findByText('08030000000', {}, { timeout: 10_000 });
  fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
  await confirmIn('Delete');
  await waitFor(() => expect(world.toasts).toContainEqual(['error', 'Not today.']));
  expect(await DB.get('students', STUDENT)).toBeTruthy();
});

test('deactivating asks first and says so', async () => {
  const seed = await seeded();
  const world = open(seed.school.token);
  await screen.findByText('08030000000', {}, { timeout: 10_000 });
  fireEvent.click(screen.getByRole('button', { name: 'Deactivate' }));
  await confirmIn('Deactivate');
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Student deactivated']));
  expect(await screen.findByRole('button', { name: 'Reactivate' })).toBeTruthy();
});

test('a failed live read keeps the last synced copy and says so', async () => {
  const seed = await seeded();
  await suite.server.control('POST', '/fail', {
    operation: 'GetStudent',
    code: 'INTERNAL_SERVER_ERROR',
    message: 'Server is busy',
  });
  open(seed.school.token);
  expect(
    await screen.findByText(
      'Live data could not be refreshed (Server is busy). Showing the last synced copy.',
      {},
      { timeout: 10_000 },
    ),
  ).toBeTruthy();
  expect(screen.getByText('08011111111')).toBeTruthy();
});

test('offline, the server actions are disabled and the fees need a connection', async () => {
  const seed = await seeded();
  open(seed.school.token, { online: false });
  await screen.findByText('08011111111', {}, { timeout: 10_000 });
  for (const name of ['Take action', 'Delete', 'Deactivate', 'Send a message']) {
    const button = screen.getByRole('button', { name });
    expect(button).toHaveProperty('disabled', true);
    expect(button.getAttribute('title')).toBe('Requires internet');
  }
  expect(screen.getByRole('button', { name: 'Edit Details' })).toHaveProperty('disabled', false);
  cleanup();
  open(seed.school.token, { online: false, path: `/admin/students/${STUDENT}/fees` });
  expect(await screen.findByText('Fees need an internet connection.')).toBeTruthy();
});

test('a graduated student offers no enrolment status in "Take action"', async () => {
  const seed = await seeded('GRADUATED');
  open(seed.school.token);
  await screen.findByText('08030000000', {}, { timeout: 10_000 });
  fireEvent.click(screen.getByRole('button', { name: 'Take action' }));
  expect(await screen.findByText('New disciplinary record')).toBeTruthy();
  expect(screen.getByText('Notify the student')).toBeTruthy();
  expect(screen.queryByLabelText('Enrolment status')).toBeNull();
});

/** The given routes at `path`, in a shell whose engine downloads students from the server. */
async function openSyncing(path: string, routes: ReactNode) {
  const seed = await seeded();
  const handle = suite.client(seed.school.token);
  const world = hookWorld({
    online: true,
    client: handle.client as never,
    configs: adminSyncConfigs().filter((c) => c.storeName === 'students'),
  });
  world.store.dispatch(setSchool({ id: 'sch1' }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[path]}>
          <Routes>{routes}</Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
}

test('an id the server does not know either is downloaded once and then said to be unknown', async () => {
  await openSyncing(
    '/admin/students/nobody',
    <Route path="/admin/students/:id" element={<StudentPage />} />,
  );
  expect(
    await screen.findByText('This student could not be found.', {}, { timeout: 10_000 }),
  ).toBeTruthy();
  const asked = (await suite.server.requests('GetStudents')).length;
  expect(asked).toBe(1);
  // Still said, and nothing more asked, a while later.
  await act(() => new Promise((r) => setTimeout(r, 500)));
  expect(screen.getByText('This student could not be found.')).toBeTruthy();
  expect(await suite.server.requests('GetStudents')).toHaveLength(asked);
});

test.each([
  ['a student kept here shows the tabs under the name', STUDENT, 'Ada Obi'],
  ['an id the server does not know either is one message, without the tabs', 'nobody', null],
])("the teacher's view: %s", async (_case, id, name) => {
  await openSyncing(
    `/teacher/students/${id}`,
    <Route path="/teacher/students/:id" element={<TeacherStudentView />}>
      <Route index element={<TeacherStudentDetails />} />
    </Route>,
  );
  if (name) {
    expect((await screen.findAllByRole('heading', { level: 1, name }))[0]).toBeTruthy();
    expect(screen.getByRole('navigation', { name: 'Student' })).toBeTruthy();
    return;
  }
  expect(
    await screen.findByText('This student could not be found.', {}, { timeout: 10_000 }),
  ).toBeTruthy();
  expect(screen.queryByRole('navigation', { name: 'Student' })).toBeNull();
  expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Back to class']);
  expect(await suite.server.requests('GetStudents')).toHaveLength(1);
});
