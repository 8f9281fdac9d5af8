// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { ClubMembershipPage } from './ClubMembershipPage';
import { ClubsPage } from './ClubsPage';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

const CHESS = 'c1000000000000000000000a';
const ADA = 'b0000000000000000000000a';
const BOLA = 'b0000000000000000000000b';
const SESSION = '5e000000000000000000000a';
const TERM = '7e000000000000000000000a';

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

const membership = [
  {
    id: 'm1',
    student: { id: ADA, firstName: 'Ada', lastName: 'Obi' },
    status: 'ACTIVE',
    currentTermDues: null,
  },
  {
    id: 'm2',
    student: { id: BOLA, firstName: 'Bola', lastName: 'Ade' },
    status: 'PENDING',
    currentTermDues: null,
  },
];

async function seeded() {
  const students = [
    { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1' },
    { id: BOLA, firstName: 'Bola', lastName: 'Ade', studentId: 'S2' },
  ];
  const seed = await suite.server.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      sessionId: SESSION,
    },
    records: {
      sessions: [{ id: SESSION, year: 2025, terms: [TERM], currentTerm: 0 }],
      terms: [{ id: TERM, name: 'Second Term', session: SESSION }],
      students,
      clubs: [
        {
          id: CHESS,
          name: 'Chess',
          duesAmount: 500,
          membership: [
            { id: 'm1', student: ADA, status: 'ACTIVE' },
            { id: 'm2', student: BOLA, status: 'PENDING' },
          ],
          members: [ADA],
        },
      ],
    },
  });
  const schoolId = seed.school.id;
  for (const s of students) await DB.put('students', { ...s, schoolId } as never, { queue: false });
  await DB.put(
    'clubs',
    { id: CHESS, schoolId, name: 'Chess', duesAmount: 500, membership, members: [ADA] } as never,
    { queue: false },
  );
  return seed;
}

function open(token: string, schoolId: string, { online = true, at = '/admin/clubs' } = {}) {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    auth: { id: schoolId, type: 'admin' },
    configs: adminSyncConfigs().filter((c) => c.storeName === 'clubs'),
  });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[at]}>
          <Routes>
            <Route path="/admin/clubs" element={<ClubsPage />} />
            <Route path="/admin/clubs/membership" element={<ClubMembershipPage />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

const toast = (world: ReturnType<typeof open>) => world.store.getState().notification.message;
const dialog = () => screen.getByRole('dialog');

test('creates a club online with the form’s payload', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id);
  await screen.findByRole('heading', { name: 'Chess' });
  fireEvent.click(screen.getByRole('button', { name: 'New Club' }));
  fireEvent.change(within(dialog()).getByLabelText('Name *'), { target: { value: ' Debate ' } });
  fireEvent.change(within(dialog()).getByLabelText('Max members'), { target: { value: '0' } });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Add officer' }));
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Add officer' }));
  fireEvent.change(within(dialog()).getByLabelText('Officer 1 role'), {
    target: { value: 'President' },
  });
  fireEvent.change(within(dialog()).getByLabelText('Officer 2 role'), {
    target: { value: 'Secretary' },
  });
  fireEvent.change(within(dialog()).getByLabelText('Officer 2 student'), {
    target: { value: ADA },
  });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Create Club' }));
  await waitFor(() => expect(toast(world)).toBe('Club created'));
  const [sent] = await suite.server.requests('CreateClub');
  expect((sent.variables as { input: unknown }).input).toEqual({
    name: 'Debate',
    description: null,
    category: null,
    staffInCharge: null,
    isActive: true,
    maxMembers: 0,
    duesAmount: null,
    duesFrequency: 'TERM',
    leadershipTeam: [{ role: 'Secretary', student: ADA }],
    school: seed.school.id,
  });
  expect(await screen.findByRole('heading', { name: 'Debate' })).toBeTruthy();
});

test('offline an edited club keeps its membership in the queued record', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, { online: false });
  const card = (await screen.findByRole('heading', { name: 'Chess' })).closest('li')!;
  fireEvent.click(within(card).getByRole('button', { name: 'Edit' }));
  fireEvent.change(within(dialog()).getByLabelText('Name *'), { target: { value: 'Chess Club' } });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Save Changes' }));
  await waitFor(() => expect(toast(world)).toBe('Saved offline — will sync when online'));
  const [queued] = await DB.getPendingChanges('clubs');
  const payload = queued.payload as Record<string, unknown>;
  expect(payload.name).toBe('Chess Club');
  expect((payload.membership as { status: string }[]).map((m) => m.status)).toEqual([
    'ACTIVE',
    'PENDING',
  ]);
});

test('roster buttons are disabled offline under the notice', async () => {
  const seed = await seeded();
  open(seed.school.token, seed.school.id, {
    online: false,
    at: `/admin/clubs/membership?clubId=${CHESS}`,
  });
  expect(
    await screen.findByText(
      "You're offline — roster, dues, and officer changes require a connection and are disabled until you're back online.",
    ),
  ).toBeTruthy();
  for (const name of ['Approve', 'Reject', 'Add Member', 'Pay', 'Waive', 'Remove'])
    expect((screen.getByRole('button', { name }) as HTMLButtonElement).disabled).toBe(true);
  expect(screen.getByText('No dues set')).toBeTruthy();
});

test('approves a request, records a payment, and refuses an empty one', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, {
    at: `/admin/clubs/membership?clubId=${CHESS}`,
  });
  await screen.findByText('Pending requests (1)');
  fireEvent.click(screen.getByRole('button', { name: 'Approve' }));
  await waitFor(() => expect(toast(world)).toBe('Membership approved'));
  expect(await screen.findByText('Members (2)')).toBeTruthy();

  const ada = screen.getByText('Ada Obi').closest('li')!;
  fireEvent.click(within(ada).getByRole('button', { name: 'Pay' }));
  const amount = within(dialog()).getByLabelText('Amount paid *');
  const record = within(dialog()).getByRole('button', {
    name: 'Record Payment',
  }) as HTMLButtonElement;
  for (const value of ['0', '']) {
    fireEvent.change(amount, { target: { value } });
    expect(record.disabled).toBe(true);
  }
  fireEvent.change(amount, { target: { value: '200' } });
  fireEvent.click(record);
  await waitFor(() => expect(toast(world)).toBe('Dues payment recorded'));
  expect(
    await within(screen.getByText('Ada Obi').closest('li')!).findByText(/PARTIAL · 200\/500/),
  ).toBeTruthy();
});

test('the Add Member dialog leaves out active members; a logged activity is listed', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id, {
    at: `/admin/clubs/membership?clubId=${CHESS}`,
  });
  await screen.findByText('Members (1)');
  fireEvent.click(screen.getByRole('button', { name: 'Add Member' }));
  const listed = within(within(dialog()).getByRole('list', { name: 'Students' }));
  expect(listed.queryByRole('button', { name: 'Ada Obi' })).toBeNull();
  expect(listed.getByRole('button', { name: 'Bola Ade' })).toBeTruthy();
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Close' }));

  fireEvent.click(screen.getByRole('button', { name: 'Log Activity' }));
  fireEvent.change(within(dialog()).getByLabelText('Title *'), {
    target: { value: 'Weekly Meeting' },
  });
  fireEvent.change(within(dialog()).getByLabelText('Description *'), {
    target: { value: 'Openings' },
  });
  fireEvent.change(within(dialog()).getByLabelText('Date *'), { target: { value: '2026-03-12' } });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Log Activity' }));
  await waitFor(() => expect(toast(world)).toBe('Activity logged'));
  const activities = screen.getByRole('region', { name: 'Activities' });
  expect(await within(activities).findByText('Weekly Meeting')).toBeTruthy();
  const [stored] = (await DB.getAll('events')).filter((e) => e.title === 'Weekly Meeting');
  expect(stored).toMatchObject({ clubId: CHESS, category: 'EXTRACURRICULAR', type: 'MEETING' });
  expect(await DB.getPendingChanges('events')).toEqual([]);
});
