// @vitest-environment page
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { Route } from 'react-router-dom';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { devserverSuite } from '@test/support/devserverSuite';
import { pageDbPerTest } from '@test/support/hookHarness';
import { NewEquipmentPage } from './NewEquipmentPage';
import {
  address,
  mountAssetPages,
  queued,
  sentOf,
  serverRecords,
  type Seed,
  type Sent,
} from './assetPageWorld';

vi.setConfig({ testTimeout: 40_000 });

const suite = devserverSuite();
afterEach(cleanup);

pageDbPerTest();

const mount = (seed: Seed, path: string, options?: { online?: boolean }) =>
  mountAssetPages(
    suite,
    seed,
    path,
    <>
      <Route path="/admin/assets/equipment/new" element={<NewEquipmentPage />} />
      <Route path="/admin/assets/equipment/:id" element={<p>Item page</p>} />
    </>,
    options,
  );

const inputsOf = (sent: Sent[], operation: string) =>
  sentOf(sent, operation).map((variables) => variables.input);

/** Fills the form: a name, a quantity and three unit rows, the second one left blank. */
async function fill(name: string, quantity: string) {
  fireEvent.change(await screen.findByLabelText('Name *'), { target: { value: name } });
  fireEvent.change(screen.getByLabelText('Quantity'), { target: { value: quantity } });
  const rows = [
    ['Projector A', ' SN-1 '],
    ['  ', ''],
    ['Projector B', ''],
  ];
  for (const [i, [label, serial]] of rows.entries()) {
    fireEvent.click(screen.getByRole('button', { name: 'Add a unit' }));
    fireEvent.change(screen.getByLabelText(`Unit ${i + 1} label`), { target: { value: label } });
    fireEvent.change(screen.getByLabelText(`Unit ${i + 1} serial number`), {
      target: { value: serial },
    });
  }
}

describe('the new equipment page', () => {
  test('asks for a name, then makes the item and its labelled units on the server', async () => {
    const seed = await suite.server.seed({});
    const { sent, world } = mount(seed, '/admin/assets/equipment/new');
    fireEvent.click(await screen.findByRole('button', { name: 'Create equipment' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Equipment name is required.');

    await fill(' Projector ', '0');
    fireEvent.click(screen.getByRole('button', { name: 'Create equipment' }));
    await screen.findByText('Item page');

    // A quantity of nothing counts as one; empty texts and the empty image list are left out.
    expect(inputsOf(sent, 'CreateEquipment')).toEqual([
      { school: seed.school.id, name: 'Projector', quantity: 1, isGrouped: false },
    ]);
    const [item] = await serverRecords(suite, 'equipment');
    expect(address()).toBe(`/admin/assets/equipment/${String(item.id)}`);
    expect(inputsOf(sent, 'CreateEquipmentUnitSeed')).toEqual([
      {
        parent: item.id,
        label: 'Projector A',
        serialNumber: 'SN-1',
        status: 'AVAILABLE',
        isAvailable: true,
      },
      { parent: item.id, label: 'Projector B', status: 'AVAILABLE', isAvailable: true },
    ]);
    const units = await serverRecords(suite, 'equipment_units');
    expect(units.map((u) => [u.label, u.parent])).toEqual([
      ['Projector A', item.id],
      ['Projector B', item.id],
    ]);
    expect(world.toasts).toContainEqual(['success', 'Projector was added']);
    expect(await queued()).toEqual([]);
  });

  test('a unit the server refuses is named with its reason; the item and the other units are made', async () => {
    const seed = await suite.server.seed({});
    const { world } = mount(seed, '/admin/assets/equipment/new');
    fireEvent.change(await screen.findByLabelText('Name *'), { target: { value: 'Projector' } });
    const rows = [
      ['Projector A', 'S'.repeat(2001)],
      ['Projector B', 'SN-2'],
    ];
    for (const [i, [label, serial]] of rows.entries()) {
      fireEvent.click(screen.getByRole('button', { name: 'Add a unit' }));
      fireEvent.change(screen.getByLabelText(`Unit ${i + 1} label`), { target: { value: label } });
      fireEvent.change(screen.getByLabelText(`Unit ${i + 1} serial number`), {
        target: { value: serial },
      });
    }
    fireEvent.click(screen.getByRole('button', { name: 'Create equipment' }));
    await screen.findByText('Item page');

    const [item] = await serverRecords(suite, 'equipment');
    expect(item.name).toBe('Projector');
    const units = await serverRecords(suite, 'equipment_units');
    expect(units.map((u) => u.label)).toEqual(['Projector B']);
    expect(world.toasts.at(-1)).toEqual([
      'warning',
      'Unit Projector A was not added: The serial number can be at most 2000 characters.',
    ]);
  });

  test('offline keeps the item and its units here, the units pointing at the new id', async () => {
    const seed = await suite.server.seed({});
    const { sent } = mount(seed, '/admin/assets/equipment/new', { online: false });
    expect(
      await screen.findByText(/You're offline — the equipment will be saved locally/),
    ).toBeTruthy();
    await fill('Projector', '4');
    fireEvent.click(screen.getByRole('button', { name: 'Create equipment' }));
    await screen.findByText('Item page');

    const itemId = address()!.split('/').pop()!;
    expect(itemId).toMatch(/^[0-9a-f-]{36}$/);
    const units = await DB._getDb()!.select<{ id: string; label: string; parent_id: string }>(
      'SELECT id, label, parent_id FROM equipment_units ORDER BY label',
    );
    expect(units.map((u) => [u.label, u.parent_id])).toEqual([
      ['Projector A', itemId],
      ['Projector B', itemId],
    ]);
    expect(await queued()).toEqual([
      { store_name: 'equipment', record_id: itemId },
      ...units
        .map((u) => ({ store_name: 'equipment_units', record_id: u.id }))
        .sort((a, b) => (a.record_id < b.record_id ? -1 : 1)),
    ]);
    expect(sent).toEqual([]);
  });
});
