// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { FacilitiesManager } from './FacilitiesManager';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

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

const queued = async () =>
  DB._getDb()!.select<{ store_name: string; record_id: string }>(
    'SELECT store_name, record_id FROM sync_log',
  );

const seeded = () => suite.server.seed({});

/** The page, online, with every operation it sends to the server written down. */
async function open(seed: Awaited<ReturnType<typeof seeded>>) {
  const sent: string[] = [];
  const recording: typeof fetch = async (url, init) => {
    const body = typeof init?.body === 'string' ? JSON.parse(init.body) : {};
    if (body.operationName) sent.push(body.operationName);
    return fetch(url, init);
  };
  const handle = suite.client(seed.school.token, { fetch: recording });
  const world = hookWorld({ online: true, client: handle.client as never });
  world.store.dispatch(setSchool({ id: seed.school.id }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <FacilitiesManager />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return { sent };
}

async function createFromDialog(name: string) {
  fireEvent.click(screen.getByRole('button', { name: '+ New Facility' }));
  const dialog = await screen.findByRole('dialog', { name: 'New Facility' });
  const create = within(dialog).getByRole('button', { name: 'Create Facility' });
  expect((create as HTMLButtonElement).disabled).toBe(true);
  fireEvent.change(within(dialog).getByPlaceholderText('e.g. Science Lab A'), {
    target: { value: ` ${name} ` },
  });
  fireEvent.change(within(dialog).getByPlaceholderText('e.g. 30'), { target: { value: '120' } });
  fireEvent.click(create);
  return dialog;
}

test('shows each facility badge by its status and availability', async () => {
  const rows = [
    { id: 'f1', name: 'Open Court', status: 'OPERATIONAL', isAvailable: 1 },
    { id: 'f2', name: 'Shut Court', status: 'OPERATIONAL', isAvailable: 0 },
    { id: 'f3', name: 'Main Hall', status: 'AVAILABLE', isAvailable: 1, capacity: 300 },
  ];
  await DB.bulkPut('facilities', rows as never, { queue: false });
  await open(await seeded());
  const list = await screen.findByRole('list', { name: 'Facilities' });
  const badgeOf = (name: string) =>
    within(list).getByRole('button', { name: new RegExp(name) }).textContent;
  expect(badgeOf('Open Court')).toContain('Available');
  expect(badgeOf('Shut Court')).toContain('Unavailable');
  expect(badgeOf('Main Hall')).toContain('AVAILABLE');
  expect(badgeOf('Main Hall')).not.toContain('Available');
  expect(badgeOf('Main Hall')).toContain('Cap: 300');
  expect(screen.getByText('3 facilities')).toBeTruthy();

  fireEvent.change(screen.getByLabelText('Search facilities'), { target: { value: 'court' } });
  await waitFor(() => expect(screen.getByText('2 facilities')).toBeTruthy());
  fireEvent.change(screen.getByLabelText('Search facilities'), { target: { value: 'pool' } });
  expect(await screen.findByText('No facilities found')).toBeTruthy();
});

test('writes a new facility here and queues it even online, sending nothing at once', async () => {
  const seed = await seeded();
  const { sent } = await open(seed);
  await screen.findByText('No facilities found');
  sent.length = 0;
  await createFromDialog('Main Hall');
  const card = await screen.findByRole('button', { name: /Main Hall/ });
  expect(within(card).getByTitle('Pending sync')).toBeTruthy();
  expect(card.textContent).toContain('Available');
  expect(screen.queryByRole('dialog')).toBeNull();

  const rows = await DB._getDb()!.select<Record<string, unknown>>(
    'SELECT id, school_id, name, capacity, status, is_dirty FROM facilities',
  );
  expect(rows).toEqual([
    expect.objectContaining({
      school_id: seed.school.id,
      name: 'Main Hall',
      capacity: 120,
      status: 'OPERATIONAL',
      is_dirty: 1,
    }),
  ]);
  expect(await queued()).toEqual([{ store_name: 'facilities', record_id: rows[0].id }]);
  expect(sent.filter((op) => /Facilit/.test(op))).toEqual([]);
});

test('refuses a second facility of the same name and keeps the dialog open', async () => {
  const seed = await seeded();
  const hall = { id: 'f1', school: seed.school.id, name: 'Main Hall', status: 'AVAILABLE' };
  await DB.put('facilities', hall as never, { queue: false });
  await open(seed);
  await screen.findByRole('button', { name: /Main Hall/ });
  const dialog = await createFromDialog('Main Hall');
  const alert = await within(dialog).findByRole('alert');
  expect(alert.textContent).toMatch(/^Failed to create facility: .+/);
  expect(await queued()).toEqual([]);
  expect(screen.getByText('1 facility')).toBeTruthy();
});
