// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import {
  cleanup,
  configure,
  fireEvent,
  render,
  screen,
  waitFor,
  within,
} from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { ID_CARD_SETTINGS } from '@/sync/operations/idCardDocuments';
import { createGraphQLClient, type GraphQLClientHandle } from '@/sync/graphqlClient';
import { serverSettingsFrom } from '@/sync/serverSettings';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { Devserver } from '@test/support/devserverProcess';
import { hookWorld, openPageDb } from '@test/support/hookHarness';
import { MemoryStorage } from '@test/support/memoryStorage';
import { formatDate } from '@tvh/common/dates/formatDate';
import { IdCardsPage } from './IdCardsPage';
import type { CardPageKind } from './cardKinds';

vi.setConfig({ testTimeout: 40_000 });
configure({ asyncUtilTimeout: 15_000 });

const SEC = 'a0000000000000000000000a';
const CLASS = 'c0000000000000000000000a';

let server: Devserver;
let bridge: SqlBridge;
let handle: GraphQLClientHandle | null = null;
let schoolId = '';
let token = '';

const coded = (n: number) => ({
  firstName: `coded${n}`,
  lastName: 'pupil',
  studentId: `C/${n}`,
  class: SEC,
  cardText: `CODE-${n}`,
  cardIssuedAt: '2026-01-02T10:00:00.000Z',
});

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
    staff: [
      ...Array.from({ length: 10 }, (_, i) => ({
        email: `b${i}@school.test`,
        firstName: `Bello${i}`,
        lastName: 'Staff',
      })),
      { email: 'musa@school.test', firstName: 'Musa', lastName: 'Bello' },
    ],
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC] }],
      class_sections: [{ id: SEC, class: CLASS, section: 'A', students: [] }],
      students: [
        coded(1),
        coded(2),
        coded(3),
        coded(4),
        { firstName: 'new', lastName: 'one', studentId: 'N/1', class: SEC },
        { firstName: 'new', lastName: 'two', studentId: 'N/2', class: SEC },
      ],
    },
  });
  schoolId = seeded.school.id;
  token = seeded.school.token;
});
afterEach(async () => {
  cleanup();
  vi.restoreAllMocks();
  await handle?.dispose();
  handle = null;
});

function openPage({ online = true, kind = 'student' as CardPageKind } = {}) {
  const session = new MemoryStorage();
  session.setItem('token', token);
  handle = createGraphQLClient({
    settings: serverSettingsFrom({ VITE_SERVER_ORIGIN: server.url }),
    storages: { session, local: new MemoryStorage() },
    callbacks: { stopTokenRefresh: () => {}, alert: () => {}, navigate: () => {} },
  });
  const world = hookWorld({ online });
  world.store.dispatch(setSchool({ id: schoolId, name: 'Hill School' }));
  const view = render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <IdCardsPage kind={kind} />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return { world, view };
}

const rowOf = (name: string) => screen.getByText(name).closest('tr')!;

test('ticking, previewing and creating the missing codes', async () => {
  const { world } = openPage();
  await screen.findByText('Coded1 Pupil');
  expect(screen.getByRole('button', { name: 'Preview and download 4 cards' })).toBeTruthy();
  expect((within(rowOf('New One')).getByRole('checkbox') as HTMLInputElement).disabled).toBe(true);

  for (const n of [1, 2, 3])
    fireEvent.click(within(rowOf(`Coded${n} Pupil`)).getByRole('checkbox'));
  expect(
    screen.getByRole('button', { name: 'Preview and download 3 selected cards' }),
  ).toBeTruthy();

  fireEvent.click(screen.getByRole('button', { name: 'Create codes for 2 without a card' }));
  await waitFor(() =>
    expect(world.toasts).toContainEqual([
      'success',
      'Card codes created for 2 students. Preview and download their cards.',
    ]),
  );
  await waitFor(() => expect(within(rowOf('New Two')).getByText(/^Issued /)).toBeTruthy());
  expect(screen.queryByRole('button', { name: /without a card/ })).toBeNull();
});

test('offline, the saved list shows with its time and codes cannot change', async () => {
  openPage();
  await screen.findByText('Coded1 Pupil');
  // The list is saved once the answer arrives.
  await waitFor(async () => {
    const { cardCache } = await import('@/ui/idCards');
    expect(await cardCache.readList('cards', schoolId)).not.toBeNull();
  });
  cleanup();
  const { cardCache } = await import('@/ui/idCards');
  const saved = (await cardCache.readList('cards', schoolId))!;
  openPage({ online: false });
  const when = formatDate(saved.savedAt, true);
  expect(
    await screen.findByText(
      `You are offline. Showing the cards saved on this computer on ${when}. A card replaced since then still shows its old code here.`,
    ),
  ).toBeTruthy();
  expect(
    (within(rowOf('New One')).getByRole('button', { name: 'Create code' }) as HTMLButtonElement)
      .disabled,
  ).toBe(true);
  expect(
    (
      within(rowOf('Coded1 Pupil')).getByRole('button', {
        name: 'Replace card',
      }) as HTMLButtonElement
    ).disabled,
  ).toBe(true);
  expect(
    screen.getByText('You are offline. Gate officers can be changed when you are back online.'),
  ).toBeTruthy();
});

test('offline without a saved list says so', async () => {
  openPage({ online: false, kind: 'staff' });
  expect(
    await screen.findByText(
      'You are offline and no staff cards are saved on this computer yet. Open this screen once with a connection.',
    ),
  ).toBeTruthy();
});

test('the gate-officer search shows eight matches and finds a name by its parts', async () => {
  openPage();
  const search = await screen.findByPlaceholderText('Search staff by name');
  fireEvent.change(search, { target: { value: 'bel' } });
  expect(await screen.findByText('3 more. Type more of the name to narrow the list.')).toBeTruthy();
  const panel = screen.getByRole('region', { name: 'Gate officers' });
  expect(within(panel).getAllByRole('button', { name: 'Make gate officer' })).toHaveLength(8);
  fireEvent.change(search, { target: { value: 'Bel Mus' } });
  await waitFor(() =>
    expect(within(panel).getAllByRole('button', { name: 'Make gate officer' })).toHaveLength(1),
  );
  expect(within(panel).getByText('Musa Bello')).toBeTruthy();
});

test('the designer saves the working card as the school default', async () => {
  const { world } = openPage();
  fireEvent.click(
    within(await screen.findByText('Coded1 Pupil').then((n) => n.closest('tr')!)).getByRole(
      'button',
      { name: 'Preview' },
    ),
  );
  const dialog = await screen.findByRole('dialog', { name: 'ID card preview' });
  const bleed = await within(dialog).findByLabelText('Bleed (mm)');
  const save = within(dialog).getByRole('button', { name: 'Save as default' }) as HTMLButtonElement;
  expect(save.disabled).toBe(true);
  fireEvent.change(bleed, { target: { value: '9' } });
  expect(within(dialog).getByRole('alert').textContent).toBe('Bleed must be between 0 and 5 mm.');
  expect(save.disabled).toBe(true);
  fireEvent.change(bleed, { target: { value: '2' } });
  expect(save.disabled).toBe(false);
  fireEvent.click(save);
  await waitFor(() =>
    expect(world.toasts).toContainEqual(['success', "Saved as the school's default card."]),
  );
  const stored = await handle!.client.query<{ idCardSettings: { bleedMm: number } }>({
    query: ID_CARD_SETTINGS,
    fetchPolicy: 'network-only',
  });
  expect(stored.data.idCardSettings.bleedMm).toBe(2);
});
