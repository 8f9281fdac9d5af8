// @vitest-environment page
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { Route } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, openPageDb } from '@test/support/hookHarness';
import { EditEquipmentPage } from './EditEquipmentPage';
import { EquipmentDetailPage } from './EquipmentDetailPage';
import {
  address,
  mountAssetPages,
  queued,
  sentOf,
  serverRecords,
  type Seed,
} from './assetPageWorld';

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

const ITEM = 'e1'.padEnd(24, '0');
const UNIT_A = 'e2'.padEnd(24, '0');
const UNIT_B = 'e3'.padEnd(24, '0');

const mount = (seed: Seed, path: string, options?: { online?: boolean; failing?: string[] }) =>
  mountAssetPages(
    suite,
    seed,
    path,
    <>
      <Route path="/admin/assets/equipment/edit/:id" element={<EditEquipmentPage />} />
      <Route path="/admin/assets/equipment/:id" element={<EquipmentDetailPage />} />
    </>,
    options,
  );

/** A projector with two units on the server, and the same copied to this computer. */
async function seededProjector({ logs = [] as string[] } = {}) {
  const seed = await suite.server.seed({
    records: {
      equipment: [
        {
          id: ITEM,
          name: 'Projector',
          type: 'electronics',
          quantity: 2,
          unitIds: [UNIT_A, UNIT_B],
        },
      ],
      equipment_units: [
        { id: UNIT_A, parent: ITEM, label: 'Unit A', status: 'AVAILABLE', isAvailable: true },
        { id: UNIT_B, parent: ITEM, label: 'Unit B', status: 'IN_USE', isAvailable: false },
      ],
      maintenance_logs: logs.map((issue, i) => ({
        issue,
        status: 'PENDING',
        ref: { model: 'EquipmentUnit', id: UNIT_A },
        dateReported: `2025-01-0${i + 1}T00:00:00.000Z`,
      })),
    },
  });
  // The copy here is what a pull writes: the synced fields of each record.
  const kept: Record<string, string[]> = {
    equipment: ['id', 'name', 'type', 'quantity', 'unitIds'],
    equipment_units: ['id', 'parent', 'label', 'status', 'isAvailable'],
    maintenance_logs: ['id', 'ref', 'issue', 'status', 'dateReported'],
  };
  for (const [store, fields] of Object.entries(kept)) {
    const rows = (await serverRecords(suite, store)).map((r) => ({
      ...Object.fromEntries(fields.map((f) => [f, r[f]])),
      school: seed.school.id,
    }));
    await DB.bulkPut(store, rows as never, { queue: false });
  }
  return seed;
}

const unitCard = (label: string) => screen.getByRole('listitem', { name: label });

describe('the equipment page', () => {
  test('shows the server values with the local units, their figures and newest logs', async () => {
    const seed = await seededProjector({ logs: ['Bulb dim', 'Fan noisy', 'Lens dusty'] });
    await DB.put('equipment', { id: ITEM, name: 'Old name', description: 'Kept here' } as never, {
      queue: false,
    });
    mount(seed, `/admin/assets/equipment/${ITEM}`);
    expect(await screen.findByRole('heading', { name: 'Projector' })).toBeTruthy();
    // The server's answer and this computer's records arrive in either order.
    expect(await screen.findByText('Kept here')).toBeTruthy();
    expect(await screen.findByText('Units (2)')).toBeTruthy();
    const figures = within(screen.getByLabelText('Unit figures'));
    const figure = (label: string) => figures.getByText(label).previousSibling?.textContent;
    expect([figure('Units'), figure('Available'), figure('In use'), figure('Maintenance')]).toEqual(
      ['2', '1', '1', '0'],
    );
    // Two of the unit's three logs, newest first, once the server has answered.
    const a = within(unitCard('Unit A'));
    expect(await a.findByText('Lens dusty (PENDING)')).toBeTruthy();
    expect(a.getByText('Fan noisy (PENDING)')).toBeTruthy();
    expect(a.queryByText('Bulb dim (PENDING)')).toBeNull();
    expect(a.getByText('3 open maintenance issues')).toBeTruthy();
    expect(within(unitCard('Unit B')).getByText('In_use')).toBeTruthy();
    // The server copy is only shown: the local row keeps its own name.
    const [row] = await DB._getDb()!.select<{ name: string }>(
      'SELECT name FROM equipment WHERE id = ?',
      [ITEM],
    );
    expect(row.name).toBe('Old name');
  });

  test.each([
    [0, 'Used 0 times'],
    [1, 'Used 1 time'],
    [3, 'Used 3 times'],
  ])('a unit handed out %i times says %s', async (handedOut, text) => {
    const seed = await seededProjector();
    const handOuts = Array.from({ length: handedOut }, (_, i) => ({
      id: `ea${i}`,
      school: seed.school.id,
      equipmentId: ITEM,
      assignedTo: { id: UNIT_A, model: 'EquipmentUnit' },
      quantity: 1,
      dateAssigned: `2025-02-0${i + 1}T00:00:00.000Z`,
    }));
    await DB.bulkPut('equipment_assignments', handOuts as never, { queue: false });
    mount(seed, `/admin/assets/equipment/${ITEM}`, { online: false });
    await screen.findByRole('heading', { name: 'Projector' });
    expect(within(unitCard('Unit A')).getByText(new RegExp(`^${text} · Last used: `))).toBeTruthy();
  });

  test('says when the server could not be read and shows the copy kept here', async () => {
    const seed = await seededProjector();
    mount(seed, `/admin/assets/equipment/${ITEM}`, { failing: ['GetEquipmentDetail'] });
    expect(await screen.findByRole('heading', { name: 'Projector' })).toBeTruthy();
    expect((await screen.findByRole('alert')).textContent).toMatch(
      /^Live data could not be refreshed \(.*the school server is down.*\)\. Showing the last synced copy\.$/,
    );
  });

  test.each([
    [true, 'This equipment could not be found.'],
    [false, "No local record for this equipment, and you're offline."],
  ])('an item not known (online %s) says so', async (online, text) => {
    const seed = await suite.server.seed({});
    mount(seed, `/admin/assets/equipment/${'ef'.padEnd(24, '0')}`, { online });
    expect(await screen.findByText(text)).toBeTruthy();
  });

  test('follows an item made offline to its server id', async () => {
    const seed = await suite.server.seed({});
    const localId = '0b5e6a4c-9a51-4d59-9f35-3c1c2f0a7a11';
    await DB.put('equipment', { id: localId, school: seed.school.id, name: 'Kiln' } as never, {
      queue: true,
    });
    const { world } = mount(seed, `/admin/assets/equipment/${localId}`, { online: false });
    await screen.findByRole('heading', { name: 'Kiln' });
    const realId = 'e9'.padEnd(24, '0');
    await DB.replaceTempId('equipment', localId, realId);
    act(() => world.emit('idReplaced', { store: 'equipment', tempId: localId, realId }));
    await waitFor(() => expect(address()).toBe(`/admin/assets/equipment/${realId}`));
    expect(await screen.findByText(realId)).toBeTruthy();
  });
});

describe('the equipment edit page', () => {
  async function reportOn(label: string, issue: string) {
    const card = within(await screen.findByRole('listitem', { name: label }));
    fireEvent.click(card.getByRole('button', { name: 'Report maintenance issue' }));
    const log = card.getByRole('button', { name: 'Log issue' }) as HTMLButtonElement;
    expect(log.disabled).toBe(true);
    fireEvent.change(card.getByLabelText('Maintenance issue'), { target: { value: issue } });
    fireEvent.click(log);
  }

  const localUnit = async (id: string) =>
    (
      await DB._getDb()!.select<Record<string, unknown>>(
        'SELECT status, is_available, is_dirty FROM equipment_units WHERE id = ?',
        [id],
      )
    )[0];

  test('offline an issue leaves the unit under maintenance and the log, both queued', async () => {
    const seed = await seededProjector();
    const { sent, world } = mount(seed, `/admin/assets/equipment/edit/${ITEM}`, { online: false });
    await screen.findByText('Editing Projector');
    await reportOn('Unit A', ' Lamp blown ');
    await waitFor(() =>
      expect(world.toasts).toContainEqual([
        'success',
        'Maintenance issue logged — unit marked under maintenance',
      ]),
    );
    expect(await localUnit(UNIT_A)).toEqual({
      status: 'UNDER_MAINTENANCE',
      is_available: 0,
      is_dirty: 1,
    });
    const logs = await DB._getDb()!.select<Record<string, unknown>>(
      'SELECT id, item_id, item_type, issue, status, is_dirty FROM maintenance_logs',
    );
    expect(logs).toEqual([
      {
        id: expect.any(String),
        item_id: UNIT_A,
        item_type: 'EquipmentUnit',
        issue: 'Lamp blown',
        status: 'PENDING',
        is_dirty: 1,
      },
    ]);
    expect(await queued()).toEqual([
      { store_name: 'equipment_units', record_id: UNIT_A },
      { store_name: 'maintenance_logs', record_id: logs[0].id },
    ]);
    expect(within(unitCard('Unit A')).getByText('Under_maintenance')).toBeTruthy();
    expect(sent).toEqual([]);
  });

  test('online an issue is logged by the server, which takes the unit out of use', async () => {
    const seed = await seededProjector();
    const { sent, world } = mount(seed, `/admin/assets/equipment/edit/${ITEM}`);
    await screen.findByText('Editing Projector');
    await reportOn('Unit A', 'Lamp blown');
    await waitFor(() =>
      expect(world.toasts).toContainEqual([
        'success',
        'Maintenance issue logged — unit marked under maintenance',
      ]),
    );
    expect(sentOf(sent, 'CreateMaintenanceLog')).toEqual([
      {
        input: {
          ref: { id: UNIT_A, model: 'EquipmentUnit' },
          issue: 'Lamp blown',
          status: 'PENDING',
        },
      },
    ]);
    const onServer = (await serverRecords(suite, 'equipment_units')).find((u) => u.id === UNIT_A);
    expect(onServer).toMatchObject({ status: 'UNDER_MAINTENANCE', isAvailable: false });
    // The copy here matches what the next pull brings, so nothing waits to be sent.
    expect(await localUnit(UNIT_A)).toEqual({
      status: 'UNDER_MAINTENANCE',
      is_available: 0,
      is_dirty: 0,
    });
    expect(await queued()).toEqual([]);
  });

  test.each([
    ['IN_USE', false],
    ['UNDER_MAINTENANCE', false],
    ['AVAILABLE', true],
  ])('a unit edited to %s is sent with isAvailable %s', async (status, isAvailable) => {
    const seed = await seededProjector();
    const { sent, world } = mount(seed, `/admin/assets/equipment/edit/${ITEM}`);
    const card = within(await screen.findByRole('listitem', { name: 'Unit B' }));
    fireEvent.click(card.getByRole('button', { name: 'Edit' }));
    fireEvent.change(card.getByLabelText('Status'), { target: { value: status } });
    fireEvent.change(card.getByLabelText('Location'), { target: { value: ' Lab 2 ' } });
    fireEvent.click(card.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Unit updated']));
    expect(sentOf(sent, 'UpdateEquipmentUnit')).toEqual([
      { input: { id: UNIT_B, status, condition: 'GOOD', location: 'Lab 2', isAvailable } },
    ]);
    const onServer = (await serverRecords(suite, 'equipment_units')).find((u) => u.id === UNIT_B);
    expect(onServer).toMatchObject({ status, isAvailable, location: 'Lab 2' });
  });

  test('adds a unit and removes another, online', async () => {
    const seed = await seededProjector();
    const { sent, world } = mount(seed, `/admin/assets/equipment/edit/${ITEM}`);
    await screen.findByText('Units (2)');
    fireEvent.click(screen.getByRole('button', { name: 'Add a unit' }));
    const form = within(screen.getByRole('group', { name: 'New unit' }));
    const add = form.getByRole('button', { name: 'Add' }) as HTMLButtonElement;
    expect(add.disabled).toBe(true);
    fireEvent.change(form.getByLabelText('Label'), { target: { value: ' Unit C ' } });
    fireEvent.change(form.getByLabelText('Serial number'), { target: { value: 'SN-9' } });
    fireEvent.click(add);
    await screen.findByText('Units (3)');
    expect(world.toasts).toContainEqual(['success', 'Unit added']);
    expect(sentOf(sent, 'CreateEquipmentUnit')).toEqual([
      {
        input: {
          parent: ITEM,
          label: 'Unit C',
          serialNumber: 'SN-9',
          status: 'AVAILABLE',
          isAvailable: true,
        },
      },
    ]);
    expect(screen.queryByRole('group', { name: 'New unit' })).toBeNull();

    fireEvent.click(within(unitCard('Unit B')).getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Unit removed']));
    const labels = (await serverRecords(suite, 'equipment_units'))
      .filter((u) => !u._deleted)
      .map((u) => u.label)
      .sort();
    expect(labels).toEqual(['Unit A', 'Unit C']);
    expect(await screen.findByText('Units (2)')).toBeTruthy();
    expect(screen.queryByRole('listitem', { name: 'Unit B' })).toBeNull();
    // Nothing is left to send: the new unit was kept as the server answered it, and a removal
    // the server has made already is not queued to be made again.
    expect(await queued()).toEqual([]);
  });

  test('a profile save leaves out what was left empty; offline it is kept here and queued', async () => {
    const seed = await seededProjector();
    const { sent, world } = mount(seed, `/admin/assets/equipment/edit/${ITEM}`, { online: false });
    await screen.findByText('Editing Projector');
    const details = screen.getByRole('region', { name: 'Details' });
    fireEvent.click(within(details).getByRole('button', { name: 'Edit' }));
    fireEvent.change(within(details).getByLabelText('Type'), { target: { value: ' ' } });
    fireEvent.change(within(details).getByLabelText('Quantity'), { target: { value: '5' } });
    fireEvent.click(within(details).getByRole('button', { name: 'Save' }));
    await waitFor(() =>
      expect(world.toasts).toContainEqual([
        'success',
        "Profile updated — offline, will sync when you're back online",
      ]),
    );
    const [row] = await DB._getDb()!.select<Record<string, unknown>>(
      'SELECT type, quantity, is_dirty FROM equipment WHERE id = ?',
      [ITEM],
    );
    expect(row).toEqual({ type: 'electronics', quantity: 5, is_dirty: 1 });
    expect(await queued()).toEqual([{ store_name: 'equipment', record_id: ITEM }]);
    expect(sent).toEqual([]);
  });
});
