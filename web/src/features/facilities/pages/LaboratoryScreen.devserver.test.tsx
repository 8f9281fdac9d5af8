// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { Route } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { adminSyncConfigs } from '@/sync/operations/library';
import { PermissionGuard } from '@/ui/permissions';
import { setTeacher } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, hookWorld, openPageDb } from '@test/support/hookHarness';
import { EquipmentListPage } from './EquipmentListPage';
import { mountAssetPages, sentOf, serverRecords, type Seed } from './assetPageWorld';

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

const MICROSCOPE = 'd1'.padEnd(24, '0');
const M1 = 'd2'.padEnd(24, '0');
const M2 = 'd3'.padEnd(24, '0');

async function seeded() {
  return suite.server.seed({
    teachers: [
      {
        email: 'lab@school.test',
        firstName: 'Lara',
        lastName: 'Bello',
        permissions: ['MANAGE_LABORATORY'],
      },
    ],
    records: {
      equipment: [
        {
          id: MICROSCOPE,
          name: 'Microscope',
          description: 'Optical',
          quantity: 2,
          unitIds: [M1, M2],
        },
      ],
      equipment_units: [
        { id: M1, parent: MICROSCOPE, label: 'M1', serialNumber: 'SN-1', status: 'AVAILABLE' },
        { id: M2, parent: MICROSCOPE, label: 'M2', status: 'AVAILABLE', condition: 'FAIR' },
      ],
    },
  });
}

/** The screen as the delegated table opens it for a teacher holding the permission. */
function mount(seed: Seed) {
  const lab = seed.teachers[0];
  const opened = mountAssetPages(
    suite,
    seed,
    '/laboratory',
    <Route
      path="/laboratory"
      element={
        <PermissionGuard role="teacher" permission="MANAGE_LABORATORY">
          <EquipmentListPage role="teacher" />
        </PermissionGuard>
      }
    />,
    { token: lab.token },
  );
  opened.world.store.dispatch(setTeacher({ id: lab.id, school: { id: seed.school.id } }));
  return opened;
}

const rowOf = (text: string) => screen.getByText(text).closest('tr')!;
const live = async (store: string) =>
  (await serverRecords(suite, store)).filter((r) => !r._deleted);

describe('the laboratory screen', () => {
  test("lists the server's equipment, never the administrator's local copy", async () => {
    const seed = await seeded();
    await DB.put(
      'equipment',
      { id: 'kept-here', name: 'Local kiln', school: seed.school.id } as never,
      { queue: false },
    );
    mount(seed);
    expect(await screen.findByText('Microscope')).toBeTruthy();
    expect(within(rowOf('Microscope')).getByText('Optical')).toBeTruthy();
    expect(screen.queryByText('Local kiln')).toBeNull();
  });

  test('adds an item, an empty quantity sent as one', async () => {
    const seed = await seeded();
    const { sent, world } = mount(seed);
    fireEvent.click(await screen.findByRole('button', { name: /Add equipment/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'Add equipment' }));
    fireEvent.change(dialog.getByLabelText('Name'), { target: { value: ' Bunsen burner ' } });
    fireEvent.change(dialog.getByLabelText('How many'), { target: { value: '' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Equipment added']));
    expect(sentOf(sent, 'CreateEquipmentItem')).toEqual([
      { input: { school: seed.school.id, name: 'Bunsen burner', description: '', quantity: 1 } },
    ]);
    expect(await screen.findByText('Bunsen burner')).toBeTruthy();
    const made = (await live('equipment')).find((e) => e.name === 'Bunsen burner');
    expect(made).toMatchObject({ quantity: 1 });
  });

  test('a unit set under maintenance is sent without a word on availability', async () => {
    const seed = await seeded();
    const { sent, world } = mount(seed);
    fireEvent.click(
      within(await waitFor(() => rowOf('Microscope'))).getByRole('button', { name: 'Units' }),
    );
    expect(await screen.findByRole('heading', { name: 'Equipment: Microscope' })).toBeTruthy();
    expect(within(await waitFor(() => rowOf('M1'))).getByText('S/N SN-1')).toBeTruthy();
    expect(within(rowOf('M2')).getByText('Fair')).toBeTruthy();
    fireEvent.click(within(rowOf('M1')).getByRole('button', { name: 'Edit' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Edit unit' }));
    fireEvent.change(dialog.getByLabelText('Status'), { target: { value: 'UNDER_MAINTENANCE' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Unit updated']));
    expect(sentOf(sent, 'UpdateEquipmentUnitItem')).toEqual([
      {
        input: {
          id: M1,
          label: 'M1',
          serialNumber: 'SN-1',
          location: '',
          status: 'UNDER_MAINTENANCE',
          condition: 'GOOD',
        },
      },
    ]);
    await waitFor(() => expect(within(rowOf('M1')).getByText('Under maintenance')).toBeTruthy());
    const unit = (await live('equipment_units')).find((u) => u.id === M1);
    expect(unit).toMatchObject({ status: 'UNDER_MAINTENANCE', isAvailable: false });
  });

  test('adds a unit to an item and goes back to all equipment', async () => {
    const seed = await seeded();
    const { sent, world } = mount(seed);
    fireEvent.click(
      within(await waitFor(() => rowOf('Microscope'))).getByRole('button', { name: 'Units' }),
    );
    fireEvent.click(await screen.findByRole('button', { name: /Add a unit/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'Add a unit of Microscope' }));
    const save = dialog.getByRole('button', { name: 'Save' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(dialog.getByLabelText('Label'), { target: { value: 'M3' } });
    fireEvent.change(dialog.getByLabelText('Where it is kept'), { target: { value: 'Lab 1' } });
    fireEvent.click(save);
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Unit added']));
    expect(sentOf(sent, 'CreateEquipmentUnitItem')).toEqual([
      {
        input: {
          school: seed.school.id,
          parent: MICROSCOPE,
          label: 'M3',
          serialNumber: '',
          location: 'Lab 1',
          status: 'AVAILABLE',
          condition: 'GOOD',
        },
      },
    ]);
    expect(within(await waitFor(() => rowOf('M3'))).getByText('Lab 1')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /All equipment/ }));
    expect(await screen.findByRole('heading', { name: 'Laboratory & Equipment' })).toBeTruthy();
  });

  test('deleting asks first and takes the units with the item', async () => {
    const seed = await seeded();
    const { world } = mount(seed);
    fireEvent.click(
      within(await waitFor(() => rowOf('Microscope'))).getByRole('button', { name: 'Delete' }),
    );
    const question = await screen.findByRole('alertdialog', {
      name: 'Delete Microscope and its units?',
    });
    fireEvent.click(within(question).getByRole('button', { name: 'Delete' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Equipment deleted']));
    expect(await screen.findByText('No equipment recorded.')).toBeTruthy();
    expect(await live('equipment')).toEqual([]);
    expect(await live('equipment_units')).toEqual([]);
  });

  test("a unit renamed here reaches the administrator's copy with the next pull", async () => {
    const seed = await seeded();
    const { world } = mount(seed);
    fireEvent.click(
      within(await waitFor(() => rowOf('Microscope'))).getByRole('button', { name: 'Units' }),
    );
    fireEvent.click(within(await waitFor(() => rowOf('M2'))).getByRole('button', { name: 'Edit' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Edit unit' }));
    fireEvent.change(dialog.getByLabelText('Label'), { target: { value: 'M2 (bench)' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Unit updated']));
    cleanup();

    // The administrator's engine pulls the units store from the same server.
    const admin = suite.client(seed.school.token);
    const adminWorld = hookWorld({
      client: admin.client as never,
      configs: adminSyncConfigs().filter((c) => c.storeName === 'equipment_units'),
      auth: { id: seed.school.id, type: 'admin' },
    });
    render(
      <ApolloProvider client={admin.client}>{adminWorld.wrapAll(<p>admin</p>)}</ApolloProvider>,
    );
    await screen.findByText('admin');
    expect(await adminWorld.engine().syncOne('equipment_units')).toBe(true);
    const rows = await DB._getDb()!.select<{ id: string; label: string }>(
      'SELECT id, label FROM equipment_units ORDER BY label',
    );
    expect(rows).toEqual([
      { id: M1, label: 'M1' },
      { id: M2, label: 'M2 (bench)' },
    ]);
  });
});
