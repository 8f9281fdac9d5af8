// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { useNodeFetchGlobals } from '@test/support/nodeFetchGlobals';
import { AnnouncementsPage } from './AnnouncementsPage';
import { PoliciesPage } from './PoliciesPage';
import { PolicyCategoriesPage } from './PolicyCategoriesPage';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(() => {
  cleanup();
  vi.unstubAllEnvs();
});

const NOTICE = 'a1000000000000000000000a';
const NOW = new Date('2026-03-02T09:00:00Z');

let bridge: SqlBridge;
beforeAll(async () => {
  useNodeFetchGlobals();
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
beforeEach(async () => {
  await freshPageDb();
});

function open(token: string, schoolId: string, page: ReactNode, online = true) {
  const handle = suite.client(token, { offline: !online });
  const world = hookWorld({
    online,
    client: handle.client as never,
    auth: { id: schoolId, type: 'admin' },
    configs: adminSyncConfigs().filter((c) => ['announcements', 'policies'].includes(c.storeName)),
  });
  world.store.dispatch(setSchool({ id: schoolId }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(<MemoryRouter>{page}</MemoryRouter>)}
    </ApolloProvider>,
  );
  return world;
}

const toast = (world: ReturnType<typeof open>) => world.store.getState().notification.message;
const dialog = () => screen.getByRole('dialog');
const inputOf = (variables: unknown): Record<string, unknown> =>
  (variables as { input: Record<string, unknown> }).input;

test('sends the reminder days it reads, and an edit leaves untouched options out', async () => {
  const seed = await suite.server.seed({
    records: { announcements: [{ id: NOTICE, title: 'Early closing', message: 'Friday at noon' }] },
  });
  const world = open(seed.school.token, seed.school.id, <AnnouncementsPage now={() => NOW} />);
  // The page's own download brings the server's copy here.
  await screen.findByText('Friday at noon', undefined, { timeout: 15_000 });
  expect(await DB.getAll('announcements')).toMatchObject([
    { id: NOTICE, message: 'Friday at noon', priority: 'MEDIUM' },
  ]);

  fireEvent.click(screen.getByRole('button', { name: '+ New Announcement' }));
  fireEvent.change(within(dialog()).getByLabelText('Message *'), {
    target: { value: 'Sports day' },
  });
  fireEvent.click(
    await within(dialog()).findByLabelText('Ask parents to confirm they have read it'),
  );
  fireEvent.change(within(dialog()).getByLabelText('Remind after (days)'), {
    target: { value: '7, 7 0 14,30 31 2 5' },
  });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Publish Announcement' }));
  await waitFor(() => expect(toast(world)).toBe('Announcement created'));
  const [made] = await suite.server.requests('CreateAnnouncement');
  expect(inputOf(made.variables)).toMatchObject({
    message: 'Sports day',
    requiresAcknowledgement: true,
    acknowledgeBy: null,
    reminderDays: [7, 14, 30, 2],
    school: seed.school.id,
  });

  const card = screen.getByText('Friday at noon').closest('li')!;
  fireEvent.click(within(card).getByRole('button', { name: 'Edit' }));
  fireEvent.change(within(dialog()).getByLabelText('Message *'), {
    target: { value: 'Friday at one' },
  });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Update Announcement' }));
  await waitFor(() => expect(toast(world)).toBe('Announcement updated'));
  const [edited] = await suite.server.requests('UpdateAnnouncement');
  const sent = inputOf(edited.variables);
  expect(sent).toMatchObject({ id: NOTICE, message: 'Friday at one' });
  for (const option of ['requiresAcknowledgement', 'acknowledgeBy', 'reminderDays'])
    expect(sent).not.toHaveProperty(option);
});

test('offline an announcement gets a local id and the offline message', async () => {
  const seed = await suite.server.seed();
  const world = open(
    seed.school.token,
    seed.school.id,
    <AnnouncementsPage now={() => NOW} />,
    false,
  );
  expect(
    await screen.findByText(
      "Couldn't reach the server — showing what's saved locally.",
      undefined,
      {
        timeout: 15_000,
      },
    ),
  ).toBeTruthy();
  fireEvent.click(screen.getByRole('button', { name: '+ New Announcement' }));
  expect(within(dialog()).queryByLabelText('Ask parents to confirm they have read it')).toBeNull();
  fireEvent.change(within(dialog()).getByLabelText('Message *'), { target: { value: 'Drill' } });
  fireEvent.click(within(dialog()).getByRole('button', { name: 'Publish Announcement' }));
  await waitFor(() =>
    expect(toast(world)).toBe("Announcement created — offline, will sync when you're back online"),
  );
  const [row] = await DB.getAll('announcements');
  expect(row.id).toBe(`local_${NOW.getTime()}`);
  expect(await screen.findByText('Drill')).toBeTruthy();
});

test('policy categories: same-name rename sends nothing, a move sends the whole list', async () => {
  const seed = await suite.server.seed();
  for (const name of ['Conduct', 'Safety', 'Uniform'])
    await suite.server.control('POST', '/seed', {
      schoolId: seed.school.id,
      records: {
        policy_categories: [
          {
            name,
            isVisible: name !== 'Safety',
            order: ['Conduct', 'Safety', 'Uniform'].indexOf(name),
          },
        ],
      },
    });
  open(seed.school.token, seed.school.id, <PolicyCategoriesPage />);
  const rows = await screen.findByRole('list', { name: 'Categories' }, { timeout: 15_000 });
  expect(within(rows).getByText('Safety (hidden)')).toBeTruthy();

  const conduct = within(rows).getByText('Conduct').closest('li')!;
  fireEvent.click(within(conduct).getByRole('button', { name: 'Rename' }));
  fireEvent.keyDown(screen.getByLabelText('Rename Conduct'), { key: 'Enter' });
  expect(await suite.server.requests('RenamePolicyCategory')).toHaveLength(0);

  fireEvent.click(within(conduct).getByRole('button', { name: 'Move down' }));
  await waitFor(async () =>
    expect(await suite.server.requests('ReorderPolicyCategories')).toHaveLength(1),
  );
  const [moved] = await suite.server.requests('ReorderPolicyCategories');
  expect(inputOf(moved.variables)).toEqual({ names: ['Safety', 'Conduct', 'Uniform'] });
  await waitFor(() =>
    expect(
      within(screen.getByRole('list', { name: 'Categories' }))
        .getAllByRole('listitem')
        .map((li) => li.textContent?.includes('Conduct')),
    ).toEqual([false, true, false]),
  );
});

test('policy PDFs: exactly 10MB uploads; one byte more and other files are refused', async () => {
  const seed = await suite.server.seed();
  await suite.server.control('POST', '/seed', {
    schoolId: seed.school.id,
    records: { policy_categories: [{ name: 'Conduct', isVisible: true, order: 0 }] },
  });
  sessionStorage.setItem('token', seed.school.token);
  vi.stubEnv('VITE_SERVER_ORIGIN', suite.server.url);
  open(seed.school.token, seed.school.id, <PoliciesPage now={() => NOW} />);
  await screen.findByText('No policies yet — create one to get started.', undefined, {
    timeout: 15_000,
  });
  fireEvent.click(screen.getByRole('button', { name: 'New Policy' }));
  fireEvent.change(within(dialog()).getByLabelText('Title *'), { target: { value: 'Handbook' } });
  await within(dialog()).findByRole('option', { name: 'Conduct' });
  fireEvent.change(within(dialog()).getByLabelText('Category *'), { target: { value: 'Conduct' } });
  fireEvent.change(within(dialog()).getByLabelText('Content'), { target: { value: 'PDF' } });
  const save = within(dialog()).getByRole('button', { name: 'Create Policy' }) as HTMLButtonElement;
  expect(save.disabled).toBe(true);
  const pick = (file: File) =>
    fireEvent.change(within(dialog()).getByLabelText('Policy PDF'), { target: { files: [file] } });

  pick(new File(['x'], 'notes.txt', { type: 'text/plain' }));
  expect(await within(dialog()).findByText('Please choose a PDF file.')).toBeTruthy();
  pick(new File([new Uint8Array(10_485_761)], 'big.pdf', { type: 'application/pdf' }));
  expect(await within(dialog()).findByText('PDF is too large — the limit is 10MB.')).toBeTruthy();
  const pdf = new Uint8Array(10_485_760);
  pdf.set(new TextEncoder().encode('%PDF-1.4\n'));
  pick(new File([pdf], 'HANDBOOK.PDF', { type: '' }));
  expect(
    await within(dialog()).findByRole('link', { name: 'Open' }, { timeout: 20_000 }),
  ).toBeTruthy();
  expect(within(dialog()).getByText('HANDBOOK.PDF')).toBeTruthy();
  expect(save.disabled).toBe(false);
});

test('offline the PDF drop zone says it needs a connection', async () => {
  const seed = await suite.server.seed();
  open(seed.school.token, seed.school.id, <PoliciesPage now={() => NOW} />, false);
  fireEvent.click(await screen.findByRole('button', { name: 'New Policy' }));
  fireEvent.change(within(dialog()).getByLabelText('Content'), { target: { value: 'PDF' } });
  expect(
    within(dialog()).getByText("PDF upload needs a connection — you're offline right now."),
  ).toBeTruthy();
});
