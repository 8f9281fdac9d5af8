// @vitest-environment page
import { ApolloProvider, type ApolloClient, type NormalizedCacheObject } from '@apollo/client';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { CREATE_SUBJECT } from '../api/subjectDocuments';
import { serverSettingsFrom } from '@/sync/serverSettings';
import { setSchool } from '@/ui/store/schoolSlice';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver, type Seeded } from '@test/support/devserverProcess';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { SubjectPage } from './SubjectPage';
import { SubjectsPage } from './SubjectsPage';

let server: Devserver;
let bridge: SqlBridge;
let handle: GraphQLClientHandle | null = null;
let seeded: Seeded;

beforeAll(async () => {
  server = await Devserver.shared();
});
beforeEach(async () => {
  // A fresh local database per test: each starts with no subjects and no queued changes.
  bridge = await openPageDb();
  await server.reset();
  seeded = await server.seed({
    teachers: [
      { email: 'ada@school.test', password: 'teachpass', firstName: 'Ada', lastName: 'Obi' },
      { email: 'ben@school.test', password: 'teachpass', firstName: 'Ben', lastName: 'Eze' },
    ],
  });
  expect(seeded.teachers).toHaveLength(2);
  await DB.bulkPut(
    'teachers',
    seeded.teachers.map((t, i) => ({
      id: t.id,
      email: t.email,
      firstName: ['Ada', 'Ben'][i],
      lastName: ['Obi', 'Eze'][i],
      sex: ['FEMALE', 'MALE'][i],
      role: 'TEACHER',
    })),
    { queue: false },
  );
  await DB.put(
    'schools',
    {
      id: seeded.school.id,
      name: 'Hill Top School',
      email: 'admin@school.test',
      educationSystem: {
        classes: ['JSS 1', 'JSS 2', 'JSS 3'],
        categories: [{ name: 'Junior', classes: ['JSS 1', 'JSS 2', 'JSS 3'] }],
      },
    },
    { queue: false },
  );
});
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  await handle?.dispose();
  handle = null;
  await bridge?.stop();
});

function client(): ApolloClient<NormalizedCacheObject> {
  if (handle) return handle.client as ApolloClient<NormalizedCacheObject>;
  const session = new MemoryStorage();
  session.setItem('token', seeded.school.token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  return handle.client as ApolloClient<NormalizedCacheObject>;
}

function Where() {
  return <output data-testid="path">{useLocation().pathname}</output>;
}

function mount(world: HookWorld, start: string): void {
  world.store.dispatch(setSchool({ id: seeded.school.id, name: 'Hill Top School' }));
  const page = (children: ReactNode) => (
    <ApolloProvider client={client()}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[start]}>
          <Routes>
            <Route path="/admin/subjects" element={<SubjectsPage />} />
            <Route path="/admin/subjects/:id" element={<SubjectPage />} />
          </Routes>
          <Where />
          {children}
        </MemoryRouter>,
      )}
    </ApolloProvider>
  );
  render(page(null));
}

async function createSubject(name: string) {
  fireEvent.click(await screen.findByRole('button', { name: 'New subject' }));
  const dialog = screen.getByRole('dialog', { name: 'New subject' });
  fireEvent.change(within(dialog).getByLabelText('Subject name *'), { target: { value: name } });
  await act(async () => {
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create subject' }));
  });
}

const toasts = (world: HookWorld) => world.toasts.map(([, message]) => message);

test('created offline: a dirty row with a temporary id, a pending change, the offline text and the dot', async () => {
  const world = hookWorld({ online: false });
  mount(world, '/admin/subjects');
  expect(await screen.findByText('Offline')).toBeTruthy();
  expect(await screen.findByText('No subjects yet.')).toBeTruthy();
  await createSubject('  Further Maths ');
  await waitFor(() =>
    expect(toasts(world)).toContain(
      "Further Maths added — offline, will sync when you're back online",
    ),
  );
  const rows = (await DB.getAll('subjects')) as Array<Record<string, unknown>>;
  expect(rows).toHaveLength(1);
  const [row] = rows;
  expect(row).toMatchObject({ name: 'Further Maths', category: 'ALL', type: 'GENERAL' });
  expect(row.isDirty).toBeTruthy();
  expect(String(row.id)).not.toMatch(/^[0-9a-f]{24}$/);
  const pending = await DB.getPendingChanges('subjects', 50);
  expect(pending.map((c) => c.recordId)).toEqual([row.id]);
  const card = await screen.findByRole('button', { name: /Further Maths/ });
  expect(within(card).getByTitle('Pending sync')).toBeTruthy();
  expect(within(card).getByText('General · All')).toBeTruthy();
  expect(within(card).getByText('No assignments')).toBeTruthy();
  expect(screen.getByText('1 subject')).toBeTruthy();
  expect(screen.queryByRole('dialog')).toBeNull();
});

test('created online it reaches the server and is stored clean; a rename is stored lower-cased', async () => {
  const world = hookWorld({ online: true });
  mount(world, '/admin/subjects');
  await createSubject('Further Maths');
  await waitFor(() => expect(toasts(world)).toContain('Further Maths added'));
  const [row] = (await DB.getAll('subjects')) as Array<Record<string, unknown>>;
  expect(String(row.id)).toMatch(/^[0-9a-f]{24}$/);
  expect(row.isDirty).toBeFalsy();
  const sent = await server.requests('CreateSubject');
  expect(sent).toHaveLength(1);

  const sync = vi.spyOn(world.engine(), 'syncOne').mockResolvedValue(true);
  fireEvent.click(await screen.findByRole('button', { name: /Further Maths/ }));
  await screen.findByRole('heading', { name: 'Further Maths' });
  await waitFor(() => expect(sync).toHaveBeenCalledWith('subject_assignments'));
  fireEvent.click(screen.getByRole('button', { name: 'Edit' }));
  const details = screen.getByRole('region', { name: 'Subject details' });
  fireEvent.change(within(details).getByLabelText('Name'), {
    target: { value: '  Further Maths  ' },
  });
  fireEvent.change(within(details).getByLabelText('Category'), { target: { value: 'ELECTIVE' } });
  expect(screen.getByText(/Electives can share a timetable period/)).toBeTruthy();
  await act(async () => {
    fireEvent.click(within(details).getByRole('button', { name: 'Save' }));
  });
  await waitFor(() => expect(toasts(world)).toContain('Subject saved'));
  expect(await DB.get('subjects', row.id)).toMatchObject({
    name: 'further maths',
    category: 'ELECTIVE',
  });
  expect(sync).toHaveBeenCalledWith('subjects');
});

test('assigning: an assigned teacher is not offered again; classes are picked in order', async () => {
  const world = hookWorld({ online: true });
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  mount(world, '/admin/subjects');
  await createSubject('Chemistry');
  await waitFor(() => expect(toasts(world)).toContain('Chemistry added'));
  fireEvent.click(await screen.findByRole('button', { name: /Chemistry/ }));
  await screen.findByText('No teachers assigned to this subject yet');
  fireEvent.click(screen.getByRole('button', { name: 'Assign a teacher' }));
  const form = screen.getByRole('group', { name: 'Assign a teacher' });
  const select = within(form).getByLabelText('Teacher') as HTMLSelectElement;
  await waitFor(() => expect(select.options.length).toBe(3), { timeout: 10_000 });
  expect(select.options[0].textContent).toBe('Select a teacher…');
  fireEvent.change(select, { target: { value: seeded.teachers[0].id } });
  for (const name of ['JSS 3', 'JSS 1']) {
    fireEvent.click(within(form).getByRole('button', { name }));
  }
  await act(async () => {
    fireEvent.click(within(form).getByRole('button', { name: 'Add' }));
  });
  await waitFor(() => expect(toasts(world)).toContain('Assignment added'));
  const [sent] = await server.requests('CreateSubjectAssignment');
  expect((sent as { variables: { input: { classes: number[] } } }).variables.input.classes).toEqual(
    [0, 2],
  );
  expect(await screen.findByText('Classes: JSS 1, JSS 3')).toBeTruthy();

  fireEvent.click(screen.getByRole('button', { name: 'Assign a teacher' }));
  const again = screen.getByRole('group', { name: 'Assign a teacher' });
  const offered = [...(within(again).getByLabelText('Teacher') as HTMLSelectElement).options].map(
    (o) => o.value,
  );
  expect(offered).toEqual(['', seeded.teachers[1].id]);
});

test('an online removal calls DeleteSubject, then syncs subjects and assignments, and goes back', async () => {
  const world = hookWorld({ online: true });
  mount(world, '/admin/subjects');
  await createSubject('Music');
  await waitFor(() => expect(toasts(world)).toContain('Music added'));
  const sync = vi.spyOn(world.engine(), 'syncOne').mockResolvedValue(true);
  fireEvent.click(await screen.findByRole('button', { name: /Music/ }));
  await screen.findByRole('heading', { name: 'Music' });
  fireEvent.click(screen.getByRole('button', { name: 'Remove subject' }));
  const ask = await screen.findByRole('alertdialog');
  expect(ask.textContent).toContain(
    "Remove Music? Its teacher assignments are removed too. This can't be undone.",
  );
  await act(async () => {
    fireEvent.click(within(ask).getByRole('button', { name: 'Remove subject' }));
  });
  await waitFor(() => expect(screen.getByTestId('path').textContent).toBe('/admin/subjects'));
  expect(toasts(world)).toContain('Subject removed');
  expect(await server.requests('DeleteSubject')).toHaveLength(1);
  expect(sync.mock.calls.map(([store]) => store)).toEqual(
    expect.arrayContaining(['subjects', 'subject_assignments']),
  );
  expect(await DB.getAll('subjects')).toEqual([]);
});

test('a failed assignment sync is logged with the subject prefix', async () => {
  const world = hookWorld({ online: true });
  const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  await DB.put(
    'subjects',
    { id: 'a'.repeat(24), name: 'Art', school: seeded.school.id },
    { queue: false },
  );
  mount(world, `/admin/subjects/${'a'.repeat(24)}`);
  vi.spyOn(world.engine(), 'syncOne').mockResolvedValue(false);
  await screen.findByRole('heading', { name: 'Art' });
  await waitFor(() =>
    expect(
      log.mock.calls.some(
        ([first]) => first === '[Subject] syncOne("subject_assignments") failed:',
      ),
    ).toBe(true),
  );
});

test('a subject that is not there', async () => {
  const world = hookWorld({ online: false });
  mount(world, `/admin/subjects/${'b'.repeat(24)}`);
  expect(await screen.findByText('Subject not found.')).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: 'Back to subjects' }));
  expect(screen.getByTestId('path').textContent).toBe('/admin/subjects');
});

test("online, the server's copy of the subject is shown and kept locally", async () => {
  const world = hookWorld({ online: true });
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  // Only the server has it: the school's admin adds it to the seeded school.
  const created = await client().mutate({
    mutation: CREATE_SUBJECT,
    variables: { input: { name: 'Geography', category: 'CORE', type: 'ARTS' } },
  });
  const subjectId = (created.data as { createSubject: { id: string } }).createSubject.id;
  expect(await DB.get('subjects', subjectId)).toBeFalsy();
  mount(world, `/admin/subjects/${subjectId}`);
  await screen.findByRole('heading', { name: 'Geography' });
  expect(screen.getByText('Core · Arts')).toBeTruthy();
  await waitFor(async () =>
    expect(await DB.get('subjects', subjectId)).toMatchObject({ name: 'Geography', type: 'ARTS' }),
  );
});
