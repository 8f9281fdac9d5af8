// @vitest-environment page
import 'fake-indexeddb/auto';
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { isOfflineImageRef } from '@/ui/images';
import { EventsPage } from './EventsPage';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(() => {
  cleanup();
  vi.unstubAllEnvs();
  sessionStorage.clear();
});

const TERM = '7e000000000000000000000a';
const MOCK = 'e0000000000000000000000a';
const PAPER = 'e0000000000000000000000b';
const PICNIC = 'e0000000000000000000000c';
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

let bridge: SqlBridge;
let objectUrls = 0;
beforeAll(async () => {
  useNodeFetchGlobals();
  bridge = await openPageDb();
  // jsdom has no object URLs; the pages only hand them to <img>.
  URL.createObjectURL = () => `blob:test/${++objectUrls}`;
  URL.revokeObjectURL = () => {};
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});

const local = (id: string, title: string, start: string, over: Record<string, unknown> = {}) => ({
  id,
  title,
  description: title,
  type: 'OTHER',
  category: 'ACADEMIC',
  startDate: `${start}T00:00:00.000Z`,
  endDate: `${start}T00:00:00.000Z`,
  ...over,
});

// The server holds what this computer holds, so the page's first pull (a full one, which drops
// the clean rows the server lacks) leaves the list as seeded whenever it lands.
const SEEDED_EVENTS = [
  local(MOCK, 'Mock exam', '2026-03-10', { ref: { id: 'x', model: 'Exam' } }),
  local(PAPER, 'Maths paper', '2026-03-11', { ref: { id: 'y', model: 'ExamType' } }),
  local(PICNIC, 'Picnic', '2026-03-20'),
];

async function seeded() {
  const seed = await suite.server.seed({
    records: {
      terms: [{ id: TERM, name: 'Second Term' }],
      events: SEEDED_EVENTS,
    },
  });
  const schoolId = seed.school.id;
  await DB.put(
    'terms',
    { id: TERM, schoolId, sessionId: '5e000000000000000000000a', name: 'Second Term' } as never,
    { queue: false },
  );
  for (const e of SEEDED_EVENTS)
    await DB.put('events', { ...e, schoolId } as never, { queue: false });
  return seed;
}

/** Waits out the engine's first pass: the events pull has been heard and has ended. */
async function firstPassDone(world: ReturnType<typeof open>) {
  await waitFor(async () => {
    expect(await suite.server.requests('GetEventChanges')).not.toHaveLength(0);
    expect(world.engine().isSyncing()).toBe(false);
  });
}

function Where() {
  return <output aria-label="Address">{useLocation().pathname}</output>;
}

function open(token: string, schoolId: string, { online = true, at = '/admin/events' } = {}) {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    auth: { id: schoolId, type: 'admin' },
    configs: adminSyncConfigs().filter((c) => c.storeName === 'events'),
  });
  world.store.dispatch(setSchool({ id: schoolId, name: 'Hill Top School' }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[at]}>
          <Routes>
            <Route path="/admin/events" element={<EventsPage today={() => '2026-03-05'} />} />
            <Route path="/admin/events/:id" element={<EventsPage today={() => '2026-03-05'} />} />
          </Routes>
          <Where />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const toast = (world: ReturnType<typeof open>) => world.store.getState().notification.message;
const dialog = () => screen.getByRole('dialog');
const field = (label: string) => within(dialog()).getByLabelText(label) as HTMLInputElement;

test('refuses a new event in the form’s order, then creates it on the server with its term', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id);
  await screen.findByRole('heading', { name: 'Picnic' });
  fireEvent.click(screen.getByRole('button', { name: '+ New Event' }));
  const create = () =>
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Create Event' }));

  create();
  await waitFor(() => expect(toast(world)).toBe('Title is required'));
  fireEvent.change(field('Title *'), { target: { value: '  Sports day ' } });
  fireEvent.change(field('End Date *'), { target: { value: '' } });
  create();
  await waitFor(() => expect(toast(world)).toBe('Start and end dates are required'));
  fireEvent.change(field('End Date *'), { target: { value: '2026-03-04' } });
  create();
  await waitFor(() => expect(toast(world)).toBe('The end date is before the start date'));
  fireEvent.change(field('End Date *'), { target: { value: '2026-03-06' } });
  for (const name of ['Student', 'Teacher', 'Admin'])
    fireEvent.click(within(dialog()).getByRole('button', { name }));
  create();
  await waitFor(() => expect(toast(world)).toBe('Choose at least one audience'));
  expect(await suite.server.requests('CreateEvent')).toHaveLength(0);

  fireEvent.click(within(dialog()).getByRole('button', { name: 'Teacher' }));
  create();
  await waitFor(() => expect(toast(world)).toBe('Event created'));
  const [sent] = await suite.server.requests('CreateEvent');
  expect((sent.variables as { input: Record<string, unknown> }).input).toMatchObject({
    title: 'Sports day',
    description: 'Sports day',
    startDate: '2026-03-05T00:00:00.000Z',
    endDate: '2026-03-06T00:00:00.000Z',
    audience: ['TEACHER'],
    importance: 'NORMAL',
    school: seed.school.id,
  });
  expect(await screen.findByRole('heading', { name: 'Sports day' })).toBeTruthy();
  // Saved on the server: nothing waits to be sent.
  expect(await DB.getPendingChanges('events')).toEqual([]);
});

test('an update sends its id and term', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id);
  const card = (await screen.findByRole('heading', { name: 'Picnic' })).closest('li')!;
  fireEvent.click(within(card as HTMLElement).getByRole('button', { name: 'Edit' }));
  fireEvent.change(field('Title *'), { target: { value: 'Picnic by the lake' } });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Save Changes' }));
  await waitFor(() => expect(toast(world)).toBe('Event updated'));
  const [sent] = await suite.server.requests('UpdateEvent');
  expect((sent.variables as { input: Record<string, unknown> }).input).toMatchObject({
    id: PICNIC,
    term: null,
    title: 'Picnic by the lake',
  });
});

test('offers no delete for exam entries, in the list or their detail', async () => {
  const seed = await seeded();
  open(seed.school.token, seed.school.id, { at: `/admin/events/${MOCK}` });
  expect(
    await within(await screen.findByRole('dialog')).findByText(
      "This is an exam's calendar entry. Delete it from the exam.",
    ),
  ).toBeTruthy();
  expect(within(dialog()).queryByRole('button', { name: 'Delete' })).toBeNull();
  for (const title of ['Mock exam', 'Maths paper']) {
    const card = screen.getByRole('heading', { name: title, level: 3 }).closest('li')!;
    expect(within(card).queryByRole('button', { name: 'Delete' })).toBeNull();
  }
  const picnic = screen.getByRole('heading', { name: 'Picnic' }).closest('li') as HTMLElement;
  expect(within(picnic).getByRole('button', { name: 'Delete' })).toBeTruthy();
});

test('an unknown id shows that the event is not here', async () => {
  const seed = await seeded();
  open(seed.school.token, seed.school.id, { at: '/admin/events/nothing-here' });
  const shown = await screen.findByRole('dialog', { name: 'Event not found' });
  expect(
    within(shown).getByText(
      "This event isn't on this computer. It may have been deleted, or it hasn't synced here yet.",
    ),
  ).toBeTruthy();
  fireEvent.click(within(shown).getByRole('button', { name: 'Close' }));
  await waitFor(() => expect(screen.getByLabelText('Address').textContent).toBe('/admin/events'));
});

test('deletes online without queueing, even an event the server no longer has', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id);
  // A row the server never had: put after the first full pull, which would have dropped it.
  await firstPassDone(world);
  await DB.put(
    'events',
    {
      ...local('e0000000000000000000000f', 'Ghost', '2026-03-21'),
      schoolId: seed.school.id,
    } as never,
    { queue: false },
  );
  for (const title of ['Picnic', 'Ghost']) {
    const card = (await screen.findByRole('heading', { name: title })).closest('li') as HTMLElement;
    fireEvent.click(within(card).getByRole('button', { name: 'Delete' }));
    expect(within(dialog()).getByText('This action cannot be reversed.')).toBeTruthy();
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(screen.queryByRole('heading', { name: title })).toBeNull());
    expect(toast(world)).toBe('Event deleted');
  }
  expect(await DB.getPendingChanges('events')).toEqual([]);
  expect(await suite.server.requests('DeleteEvent')).toHaveLength(2);
});

test('offline: a new event is a dirty row with a UUID, and a delete is queued', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, { online: false });
  await screen.findByRole('heading', { name: 'Picnic' });
  fireEvent.click(screen.getByRole('button', { name: '+ New Event' }));
  fireEvent.change(field('Title *'), { target: { value: 'Staff meeting' } });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Create Event' }));
  await waitFor(() =>
    expect(toast(world)).toBe("Event created — offline, will sync when you're back online"),
  );
  const made = (await DB.getAll('events')).find((e) => e.title === 'Staff meeting')!;
  expect(String(made.id)).toMatch(UUID);

  const card = screen.getByRole('heading', { name: 'Picnic' }).closest('li') as HTMLElement;
  fireEvent.click(within(card).getByRole('button', { name: 'Delete' }));
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Delete' }));
  await waitFor(() =>
    expect(toast(world)).toBe("Event deleted — offline, will sync when you're back online"),
  );
  // The new record waits to be sent (the server takes its non-server id for a new one), and
  // so does the delete.
  const pending = await DB.getPendingChanges('events');
  expect(pending.map((p) => p.recordId).sort()).toEqual([String(made.id), PICNIC].sort());
  expect(pending.find((p) => p.recordId === PICNIC)!.operation).toBe('delete');
  expect(await suite.server.requests('DeleteEvent')).toHaveLength(0);
});

test('an open event made offline moves to its server id when the sync replaces it', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, { at: '/admin/events/local-1' });
  await screen.findByRole('dialog', { name: 'Event not found' });
  world.emit('idReplaced', { store: 'events', tempId: 'local-1', realId: PICNIC });
  await waitFor(() =>
    expect(screen.getByLabelText('Address').textContent).toBe(`/admin/events/${PICNIC}`),
  );
  expect(await screen.findByRole('dialog', { name: /Picnic/ })).toBeTruthy();
});

const png = (name: string) =>
  // A Node buffer: typed arrays of jsdom's realm do not survive Node's File.
  new File([Buffer.alloc(16, 7)], name, { type: 'image/png' });

function pickImage(file: File) {
  const input = dialog().querySelector('input[type=file]') as HTMLInputElement;
  fireEvent.change(input, { target: { files: [file] } });
}

test('an event image uploads to the events folder, is saved as its link, and can be removed', async () => {
  const seed = await seeded();
  vi.stubEnv('VITE_SERVER_ORIGIN', suite.server.url);
  sessionStorage.setItem('token', seed.school.token);
  const world = open(seed.school.token, seed.school.id);
  const picnic = async () =>
    (await screen.findByRole('heading', { name: 'Picnic' })).closest('li') as HTMLElement;
  fireEvent.click(within(await picnic()).getByRole('button', { name: 'Edit' }));
  expect(within(dialog()).getByText('Image (optional, needs a connection to upload)')).toBeTruthy();
  pickImage(png('banner.png'));
  fireEvent.click(
    await within(dialog()).findByRole('button', { name: 'Add' }, { timeout: 15_000 }),
  );
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Save Changes' }));
  await waitFor(() => expect(toast(world)).toBe('Event updated'));

  const [upload] = await suite.server.requests('/image');
  expect(upload.variables).toMatchObject({ folder: 'events' });
  const [sent] = await suite.server.requests('UpdateEvent');
  const link = (sent.variables as { input: { image: string } }).input.image;
  expect(link).toMatch(new RegExp(`^${suite.server.url}/files/[0-9a-f]{24}/banner\\.png$`));
  // The card shows the picture once the list has been read again after the save.
  await waitFor(
    async () => expect((await picnic()).querySelector('img')?.getAttribute('src')).toBe(link),
    { timeout: 15_000 },
  );

  fireEvent.click(within(await picnic()).getByRole('button', { name: 'Edit' }));
  expect(within(dialog()).getByAltText('Selected').getAttribute('src')).toBe(link);
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Remove' }));
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Save Changes' }));
  await waitFor(async () => expect(await suite.server.requests('UpdateEvent')).toHaveLength(2), {
    timeout: 15_000,
  });
  const [, cleared] = await suite.server.requests('UpdateEvent');
  expect((cleared.variables as { input: { image: unknown } }).input.image).toBeNull();
});

test('offline an event image is kept on this computer and its record holds the reference', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, { online: false });
  await screen.findByRole('heading', { name: 'Picnic' });
  fireEvent.click(screen.getByRole('button', { name: '+ New Event' }));
  fireEvent.change(field('Title *'), { target: { value: 'Art fair' } });
  expect(
    within(dialog()).getByText('Offline — images will be uploaded automatically when back online'),
  ).toBeTruthy();
  pickImage(png('fair.png'));
  fireEvent.click(await within(dialog()).findByRole('button', { name: 'Add' }));
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Create Event' }));
  await waitFor(() =>
    expect(toast(world)).toBe("Event created — offline, will sync when you're back online"),
  );
  const made = (await DB.getAll('events')).find((e) => e.title === 'Art fair')!;
  expect(isOfflineImageRef(String(made.image))).toBe(true);
  expect(await suite.server.requests('/image')).toHaveLength(0);
  // The card shows the picture from this computer until it is uploaded.
  const card = screen.getByRole('heading', { name: 'Art fair' }).closest('li') as HTMLElement;
  await waitFor(() =>
    expect(card.querySelector('img')?.getAttribute('src')).toMatch(/^blob:test\//),
  );
});
