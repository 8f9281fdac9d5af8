// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { print } from 'graphql';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { GET_EQUIPMENT_DETAIL } from '../api/assetDocuments';
import { setSchool } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { MaintenanceLogsPage } from './MaintenanceLogsPage';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

const PROJECTOR = 'e00000000000000000000001';
const UNIT_A = 'e10000000000000000000001';
const HALL = 'fa0000000000000000000001';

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

async function seeded() {
  const seed = await suite.server.seed({
    records: {
      equipment: [{ id: PROJECTOR, name: 'Projector', quantity: 1, unitIds: [UNIT_A] }],
      equipment_units: [
        { id: UNIT_A, parent: PROJECTOR, label: 'Unit A', status: 'AVAILABLE', isAvailable: true },
      ],
      facilities: [{ id: HALL, name: 'Main Hall', status: 'AVAILABLE', isAvailable: true }],
    },
  });
  const school = seed.school.id;
  await DB.put('equipment', { id: PROJECTOR, school, name: 'Projector', quantity: 1 } as never, {
    queue: false,
  });
  await DB.put(
    'equipment_units',
    { id: UNIT_A, school, parent: PROJECTOR, label: 'Unit A', status: 'AVAILABLE' } as never,
    { queue: false },
  );
  await DB.put('facilities', { id: HALL, school, name: 'Main Hall' } as never, { queue: false });
  return seed;
}

function open(seed: Awaited<ReturnType<typeof seeded>>, online = true) {
  const handle = suite.client(seed.school.token, { offline: !online });
  const world = hookWorld({ online, client: handle.client as never });
  world.store.dispatch(setSchool({ id: seed.school.id }));
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter>
          <MaintenanceLogsPage />
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
}

interface Answer {
  data: {
    equipment: {
      units: {
        status: string;
        isAvailable: boolean;
        maintenanceLogs: { id: string; issue: string }[];
      }[];
    };
  };
}

const localLogs = () =>
  DB._getDb()!.select<Record<string, unknown>>(
    'SELECT id, status, item_type, item_id, is_dirty FROM maintenance_logs',
  );

test('names and links each log by its item and filters equipment logs together', async () => {
  const seed = await seeded();
  const logs = [
    {
      id: 'l1',
      ref: { model: 'EquipmentUnit', id: UNIT_A },
      issue: 'Bulb gone',
      status: 'PENDING',
    },
    {
      id: 'l2',
      ref: { model: 'Equipment', id: PROJECTOR },
      issue: 'Cable lost',
      status: 'PENDING',
    },
    {
      id: 'l3',
      ref: { model: 'Facility', id: HALL },
      issue: 'Door',
      status: 'RESOLVED',
      resolutionNote: 'New hinge',
    },
    { id: 'l4', ref: { model: 'Facility', id: 'gone' }, issue: 'Roof', status: 'PENDING' },
  ];
  await DB.bulkPut(
    'maintenance_logs',
    logs.map((l) => ({ ...l, school: seed.school.id })) as never,
    { queue: false },
  );
  open(seed);
  const list = await screen.findByRole('list', { name: 'Maintenance logs' });
  const unitLink = within(list).getByRole('link', { name: 'Projector · Unit A' });
  expect(unitLink.getAttribute('href')).toBe(`/admin/assets/equipment/${PROJECTOR}`);
  expect(within(list).getByText('Removed item')).toBeTruthy();
  expect(within(list).queryByRole('link', { name: 'Removed item' })).toBeNull();
  expect(within(list).getByText('Resolution: New hinge')).toBeTruthy();

  fireEvent.change(screen.getByLabelText('Type'), { target: { value: 'Equipment' } });
  await waitFor(() => expect(within(list).getAllByRole('listitem')).toHaveLength(2));
  fireEvent.change(screen.getByLabelText('Type'), { target: { value: '' } });
  fireEvent.change(screen.getByLabelText('Search'), { target: { value: 'hinge' } });
  await waitFor(() => expect(within(list).getAllByRole('listitem')).toHaveLength(1));
  fireEvent.change(screen.getByLabelText('Search'), { target: { value: 'nothing like it' } });
  expect(await screen.findByText('No maintenance logs match these filters.')).toBeTruthy();
});

test('checks the item before the issue, then logs it on the server, which takes the unit out of use', async () => {
  const seed = await seeded();
  open(seed);
  await screen.findByText('No maintenance logs yet. Use “Log an issue” to add the first one.');
  fireEvent.click(screen.getByRole('button', { name: 'Log an issue' }));
  const dialog = await screen.findByRole('dialog', { name: 'Log a maintenance issue' });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Log issue' }));
  expect((await within(dialog).findByRole('alert')).textContent).toBe(
    'Choose what the issue is about.',
  );
  fireEvent.change(within(dialog).getByLabelText('Type *'), { target: { value: 'EquipmentUnit' } });
  fireEvent.change(within(dialog).getByLabelText('Item *'), { target: { value: UNIT_A } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Log issue' }));
  expect((await within(dialog).findByRole('alert')).textContent).toBe('Describe the issue.');
  fireEvent.change(within(dialog).getByPlaceholderText('What is wrong?'), {
    target: { value: ' Lamp flickers ' },
  });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Log issue' }));
  await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  expect(await screen.findByText('Lamp flickers')).toBeTruthy();

  const rows = await localLogs();
  expect(rows).toEqual([
    expect.objectContaining({
      status: 'PENDING',
      item_type: 'EquipmentUnit',
      item_id: UNIT_A,
      is_dirty: 0,
    }),
  ]);
  expect(await suite.server.requests('CreateMaintenanceLog')).toHaveLength(1);
  const res = await fetch(`${suite.server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${seed.school.token}` },
    body: JSON.stringify({ query: print(GET_EQUIPMENT_DETAIL), variables: { id: PROJECTOR } }),
  });
  const unit = ((await res.json()) as Answer).data.equipment.units[0];
  expect(unit).toMatchObject({ status: 'UNDER_MAINTENANCE', isAvailable: false });
  expect(unit.maintenanceLogs.map((l) => [l.id, l.issue])).toEqual([[rows[0].id, 'Lamp flickers']]);
});

test('resolves offline as a queued change, and a delete the server no longer knows counts as done', async () => {
  const seed = await seeded();
  await DB.put(
    'maintenance_logs',
    {
      id: 'l1',
      school: seed.school.id,
      ref: { model: 'Facility', id: HALL },
      issue: 'Door',
      status: 'PENDING',
    } as never,
    { queue: false },
  );
  open(seed, false);
  const card = await screen.findByRole('listitem', { name: 'Main Hall' });
  fireEvent.click(within(card).getByRole('button', { name: 'Resolve' }));
  await waitFor(async () =>
    expect(await localLogs()).toEqual([
      expect.objectContaining({ id: 'l1', status: 'RESOLVED', is_dirty: 1 }),
    ]),
  );
  await waitFor(() => expect(within(card).queryByRole('button', { name: 'Resolve' })).toBeNull());
  cleanup();

  // Online now: the server never heard of l1, so its delete answers NOT_FOUND.
  open(seed, true);
  const again = await screen.findByRole('listitem', { name: 'Main Hall' });
  fireEvent.click(within(again).getByRole('button', { name: 'Delete' }));
  expect(within(again).getByText('Delete this log?')).toBeTruthy();
  fireEvent.click(within(again).getByRole('button', { name: 'Delete' }));
  expect(
    await screen.findByText('No maintenance logs yet. Use “Log an issue” to add the first one.'),
  ).toBeTruthy();
  expect(await localLogs()).toEqual([]);
});
