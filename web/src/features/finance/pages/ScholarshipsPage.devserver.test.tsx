// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { ScholarshipsPage } from './ScholarshipsPage';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

const ADA = 'b0000000000000000000000a';
const OLD = '5c000000000000000000000a';
const GONE = '5c000000000000000000000b';
const NOW = new Date('2026-03-01T12:00:00Z');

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

const PAST = '2026-02-01T00:00:00.000Z';
const AWARDS = [
  {
    id: OLD,
    name: 'Merit',
    type: 'FULL',
    amount: 1000,
    status: 'ACTIVE',
    expirationDate: PAST,
    awardedDate: '2025-09-01T00:00:00.000Z',
  },
  {
    id: GONE,
    name: 'Sports',
    type: 'PARTIAL',
    amount: 500,
    status: 'REVOKED',
    expirationDate: PAST,
    awardedDate: '2025-09-02T00:00:00.000Z',
  },
];

async function seeded() {
  // The server holds the awards this computer holds, so the page's first pull (a full one, which
  // drops the clean rows the server lacks) leaves the list as seeded whenever it lands.
  const seed = await suite.server.seed({
    school: { email: 'bursar@school.test', password: 'secret1' },
    records: {
      students: [{ id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'S1' }],
      scholarships: AWARDS.map((a) => ({ ...a, student: ADA })),
    },
  });
  const schoolId = seed.school.id;
  await DB.put(
    'students',
    { id: ADA, schoolId, firstName: 'Ada', lastName: 'Obi', studentId: 'S1' } as never,
    { queue: false },
  );
  for (const a of AWARDS)
    await DB.put('scholarships', { ...a, schoolId, studentId: ADA } as never, { queue: false });
  return seed;
}

function open(token: string, schoolId: string, online = true) {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    auth: { id: schoolId, type: 'admin' },
    configs: adminSyncConfigs().filter((c) => c.storeName === 'scholarships'),
  });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <ScholarshipsPage now={() => NOW} />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}

test('checks an award in order, lists it at once, and marks only an active past-expiry award', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id);
  const list = await screen.findByRole('list', { name: 'Scholarships' }, { timeout: 15_000 });
  const merit = within(list).getByRole('button', { name: /Merit/ });
  expect(within(merit).getByText('EXPIRED')).toBeTruthy();
  expect(
    within(within(list).getByRole('button', { name: /Sports/ })).queryByText('EXPIRED'),
  ).toBeNull();

  // The filters are named by labels the school sees, not only by names read aloud.
  for (const name of ['Status', 'Type']) {
    const filter = screen.getByRole('combobox', { name }) as HTMLSelectElement;
    expect(filter.labels).toHaveLength(1);
    expect(within(filter.labels[0]).getByText(name)).toBeTruthy();
  }
  fireEvent.change(screen.getByLabelText('Status'), { target: { value: 'REVOKED' } });
  await waitFor(() => expect(within(list).queryByText(/Merit/)).toBeNull());
  expect(within(list).getByText(/Sports/)).toBeTruthy();
  fireEvent.change(screen.getByLabelText('Status'), { target: { value: 'ALL' } });

  fireEvent.click(screen.getByRole('button', { name: 'Award Scholarship' }));
  const dialog = await screen.findByRole('dialog', { name: 'Award Scholarship' });
  const award = within(dialog).getByRole('button', { name: 'Award' });
  fireEvent.click(award);
  expect(await within(dialog).findByText('Select a student.')).toBeTruthy();
  fireEvent.change(within(dialog).getByLabelText('Student'), { target: { value: 'Ad' } });
  fireEvent.click(await within(dialog).findByRole('option', { name: 'Ada Obi — S1' }));
  fireEvent.click(award);
  expect(await within(dialog).findByText('Enter a scholarship name.')).toBeTruthy();
  fireEvent.change(within(dialog).getByLabelText('Scholarship Name'), {
    target: { value: ' Bursary ' },
  });
  fireEvent.click(award);
  expect(await within(dialog).findByText('Enter a valid amount greater than zero.')).toBeTruthy();
  fireEvent.change(within(dialog).getByLabelText('Amount'), { target: { value: '37500' } });
  fireEvent.click(award);
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Scholarship awarded']));
  expect(await within(list).findByText('Bursary · 37,500.00')).toBeTruthy();
});

test('a revocation without a reason sends none and shows at once; offline awards wait', async () => {
  const seed = await seeded();
  const world = open(seed.school.token, seed.school.id);
  const list = await screen.findByRole('list', { name: 'Scholarships' }, { timeout: 15_000 });
  // The server must hold the award to revoke it: award one there through the page first.
  fireEvent.click(screen.getByRole('button', { name: 'Award Scholarship' }));
  const dialog = await screen.findByRole('dialog', { name: 'Award Scholarship' });
  fireEvent.change(within(dialog).getByLabelText('Student'), { target: { value: 'Ad' } });
  fireEvent.click(await within(dialog).findByRole('option', { name: 'Ada Obi — S1' }));
  fireEvent.change(within(dialog).getByLabelText('Scholarship Name'), { target: { value: 'Aid' } });
  fireEvent.change(within(dialog).getByLabelText('Amount'), { target: { value: '10' } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Award' }));
  fireEvent.click(await within(list).findByRole('button', { name: /Aid · 10\.00/ }));
  fireEvent.click(await screen.findByRole('button', { name: 'Revoke' }));
  fireEvent.change(screen.getByLabelText('Reason (optional)'), { target: { value: '   ' } });
  fireEvent.click(screen.getByRole('button', { name: 'Confirm Revoke' }));
  await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Scholarship revoked']));
  const sent = (await suite.server.requests('RevokeScholarship'))[0].variables as object;
  expect(sent).not.toHaveProperty('reason');
  await waitFor(() =>
    expect(
      within(within(list).getByRole('button', { name: /Aid · 10\.00/ })).getByText('REVOKED'),
    ).toBeTruthy(),
  );
  cleanup();

  open(seed.school.token, seed.school.id, false);
  const action = await screen.findByRole('button', { name: 'Award Scholarship' });
  expect(action).toHaveProperty('disabled', true);
  expect(action.getAttribute('title')).toBe('Scholarship actions require an internet connection');
  // The list still reads from the local copy.
  expect(await screen.findByText(/Aid · 10\.00/)).toBeTruthy();
});
