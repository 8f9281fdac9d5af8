// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { serverSettingsFrom } from '@/sync/serverSettings';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { ClassesPage } from './ClassesPage';

const JSS1 = 'c0000000000000000000000a';
const JSS2 = 'c0000000000000000000000b';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const SEC_ONLY = 'a0000000000000000000000c';
const TEACHER = 'e0000000000000000000000a';
const STUDENT = 'f0000000000000000000000a';

// Each case signs in, renders and waits for the server: slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

let server: Devserver;
let bridge: SqlBridge;
let handle: GraphQLClientHandle | null = null;
let schoolId = '';
let token = '';

beforeAll(async () => {
  [server, bridge] = await Promise.all([Devserver.shared(), openPageDb()]);
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await server.reset();
  const seeded = await server.seed({
    school: { email: 'head@school.test', password: 'secret1' },
    records: {
      classes: [
        { id: JSS1, name: 'jss1', classNum: 0, status: 'ACTIVE', sections: [SEC_A, SEC_B] },
        { id: JSS2, name: 'jss2', classNum: 1, status: 'ACTIVE', sections: [SEC_ONLY] },
      ],
      class_sections: [
        { id: SEC_A, class: JSS1, section: 'a', students: [STUDENT] },
        { id: SEC_B, class: JSS1, section: 'B', classTeacher: TEACHER, students: [] },
        { id: SEC_ONLY, class: JSS2, section: 'A', students: [] },
      ],
      teachers: [
        { id: TEACHER, email: 'ada@school.test', firstName: 'ada', lastName: 'obi', class: SEC_B },
      ],
      students: [
        { id: STUDENT, firstName: 'bola', lastName: 'ade', studentId: 'st01', class: SEC_A },
      ],
    },
  });
  schoolId = seeded.school.id;
  token = seeded.school.token;
  await DB.put(
    'classes',
    { id: JSS1, schoolId, name: 'jss1', classNum: 0, status: 'ACTIVE' },
    { queue: false },
  );
  await DB.put(
    'classes',
    { id: JSS2, schoolId, name: 'jss2', classNum: 1, status: 'ACTIVE' },
    { queue: false },
  );
  await DB.put(
    'teachers',
    {
      id: TEACHER,
      firstName: 'ada',
      lastName: 'obi',
      email: 'ada@school.test',
      role: 'teacher',
      status: 'APPROVED',
    },
    { queue: false },
  );
  await DB.put(
    'class_sections',
    { id: SEC_A, schoolId, classId: JSS1, section: 'a', studentIds: [STUDENT] },
    { queue: false },
  );
  await DB.put(
    'class_sections',
    { id: SEC_B, schoolId, classId: JSS1, section: 'B', classTeacherId: TEACHER },
    { queue: false },
  );
  await DB.put(
    'class_sections',
    { id: SEC_ONLY, schoolId, classId: JSS2, section: 'A' },
    { queue: false },
  );
});
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  await handle?.dispose();
  handle = null;
});

function openPage(online = true) {
  const session = new MemoryStorage();
  session.setItem('token', token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={['/admin/classes']}>
          <ClassesPage />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  const syncOne = vi.spyOn(world.engine(), 'syncOne').mockResolvedValue(false);
  return { world, mutate: vi.spyOn(handle.client, 'mutate'), syncOne };
}

test('renaming "a" to " A " sends nothing', async () => {
  const { mutate } = openPage();
  fireEvent.click(await screen.findByRole('button', { name: 'Edit JSS1 a' }));
  fireEvent.change(screen.getByLabelText('Section name'), { target: { value: ' A ' } });
  fireEvent.click(screen.getByRole('button', { name: 'Save' }));
  await waitFor(() => expect(screen.queryByLabelText('Section name')).toBeNull());
  expect(mutate).not.toHaveBeenCalled();
});

test('a rename with the teacher removed gives one toast; a failed section sync is logged', async () => {
  const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const { world, syncOne } = openPage();
  fireEvent.click(await screen.findByRole('button', { name: 'Edit JSS1 B' }));
  fireEvent.change(screen.getByLabelText('Section name'), { target: { value: 'D' } });
  fireEvent.change(screen.getByLabelText('Class teacher'), { target: { value: '' } });
  fireEvent.click(screen.getByRole('button', { name: 'Save' }));
  await waitFor(() =>
    expect(world.toasts).toEqual([['success', 'Section B: renamed to D, class teacher removed']]),
  );
  await waitFor(() => expect(syncOne).toHaveBeenCalledWith('teachers'));
  expect(syncOne).toHaveBeenCalledWith('class_sections');
  expect(error).toHaveBeenCalledWith('[Classes] class_sections sync failed:', false);
  expect(error).toHaveBeenCalledWith('[Classes] teachers sync failed:', false);
});

test('a class with one section offers no remove button', async () => {
  openPage();
  await screen.findByRole('button', { name: 'Edit JSS2 A' });
  expect(screen.queryByRole('button', { name: 'Remove JSS2 A' })).toBeNull();
  expect(screen.getByRole('button', { name: 'Remove JSS1 B' })).toBeTruthy();
});

test("a section with students stays: the server's message, the local row kept", async () => {
  const { world } = openPage();
  fireEvent.click(await screen.findByRole('button', { name: 'Remove JSS1 a' }));
  fireEvent.click(await screen.findByRole('button', { name: 'Remove' }));
  await waitFor(() => expect(world.toasts.length).toBe(1));
  expect(world.toasts[0][0]).toBe('error');
  expect(world.toasts[0][1]).toMatch(/still has students/);
  expect(await DB.get('class_sections', SEC_A)).toBeTruthy();
});

test('adding a section names the class in the toast', async () => {
  const { world } = openPage();
  const block = await screen.findByRole('article', { name: 'JSS1' });
  fireEvent.click(within(block).getByRole('button', { name: 'Add section' }));
  fireEvent.change(within(block).getByPlaceholderText('Section name, e.g. B'), {
    target: { value: ' C ' },
  });
  fireEvent.click(within(block).getByRole('button', { name: 'Add' }));
  await waitFor(() => expect(world.toasts).toEqual([['success', 'Section C added to JSS1']]));
});

test('offline: the notice, and every change control disabled', async () => {
  const { mutate } = openPage(false);
  await screen.findByText(
    "You're offline. Connect to the internet to add, edit or remove sections, or change a class teacher.",
  );
  await screen.findAllByText(/students?$/);
  expect(screen.queryByRole('button', { name: /^Edit / })).toBeNull();
  expect(screen.queryByRole('button', { name: /^Remove / })).toBeNull();
  for (const add of screen.getAllByRole('button', { name: 'Add section' }))
    expect((add as HTMLButtonElement).disabled).toBe(true);
  expect(mutate).not.toHaveBeenCalled();
});
