// @vitest-environment page
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { Route } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { OFFLINE_SUFFIX } from '@/ui/data/useOfflineSave';
import { PermissionGuard } from '@/ui/permissions';
import { setNonTeachingStaff } from '@/ui/store';
import { pickPerson } from '@test/support/pickPerson';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, openPageDb } from '@test/support/hookHarness';
import {
  address,
  mountAssetPages,
  queued,
  sentOf,
  serverRecords,
  type Seed,
} from './assetPageWorld';
import { TransportPage } from './TransportDashboard';
import { VehicleFormPage } from './VehicleFormPage';
import { VehiclePage } from './VehiclePage';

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

const BUS = 'e1'.padEnd(24, '0');
const VAN = 'e2'.padEnd(24, '0');
const CAR = 'e3'.padEnd(24, '0');
const DRIVER = 'e4'.padEnd(24, '0');
const STORES = ['transportation', 'vehicle_movements', 'trip_sessions', 'vehicle_assignments'];
const minutesAgo = (n: number) => new Date(Date.now() - n * 60_000).toISOString();

async function seeded(extra: Record<string, Record<string, unknown>[]> = {}) {
  return suite.server.seed({
    staff: [
      {
        id: DRIVER,
        email: 'fleet@school.test',
        firstName: 'Femi',
        lastName: 'Ola',
        role: 'Driver',
        permissions: ['MANAGE_TRANSPORT'],
      },
    ],
    records: {
      transportation: [
        {
          id: BUS,
          name: 'Bus 1',
          registrationNumber: 'KJA 1',
          seatingCapacity: 30,
          route: 'Lekki',
          status: 'IN_SERVICE',
        },
        { id: VAN, name: 'Van', registrationNumber: 'KJA 2', seatingCapacity: 8 },
        { id: CAR, name: 'Car', registrationNumber: 'KJA 3', seatingCapacity: 4 },
      ],
      trip_sessions: [
        {
          vehicle: BUS,
          driver: DRIVER,
          startTime: minutesAgo(30),
          status: 'IN_PROGRESS',
          route: 'Lekki',
        },
        {
          vehicle: BUS,
          driver: DRIVER,
          startTime: minutesAgo(3000),
          endTime: minutesAgo(2900),
          purpose: 'Excursion',
          startOdometer: 500,
          endOdometer: 480,
          status: 'COMPLETED',
        },
      ],
      vehicle_movements: [
        {
          vehicle: BUS,
          event: 'TRIP_STARTED',
          timestamp: minutesAgo(20),
          location: { latitude: 6.45, longitude: 3.4, description: 'School gate' },
        },
        {
          vehicle: BUS,
          event: 'POSITION',
          timestamp: minutesAgo(5),
          location: { latitude: 6.46, longitude: 3.41, description: 'Admiralty Way' },
        },
        // A report whose latitude came as text is no position.
        {
          vehicle: VAN,
          event: 'POSITION',
          timestamp: minutesAgo(5),
          location: { latitude: '6.5', longitude: 3.4 },
        },
        {
          vehicle: CAR,
          event: 'PARKED',
          timestamp: minutesAgo(50),
          location: { latitude: 6.6, longitude: 3.3 },
        },
      ],
      ...extra,
    },
  });
}

async function mountAdmin(seed: Seed, path: string, { online = true } = {}) {
  const routes = (
    <>
      <Route path="/admin/assets/transport" element={<TransportPage />} />
      <Route path="/admin/assets/transport/new" element={<VehicleFormPage />} />
      <Route path="/admin/assets/transport/edit/:id" element={<VehicleFormPage />} />
      <Route path="/admin/assets/transport/:id" element={<VehiclePage />} />
    </>
  );
  const first = mountAssetPages(suite, seed, path, routes, { stores: STORES });
  await act(async () => {
    for (const store of STORES) await first.world.engine().syncOne(store);
  });
  if (online) return first;
  cleanup();
  return mountAssetPages(suite, seed, path, routes, { online: false });
}

const section = (name: string) => within(screen.getByRole('region', { name }));

describe("the administrator's transport", () => {
  test('the fleet map places the vehicles with a position and its legend counts the rest', async () => {
    const seed = await seeded();
    await mountAdmin(seed, '/admin/assets/transport');
    const cards = within(await screen.findByRole('list', { name: 'Vehicles' }));
    const bus = cards.getByRole('button', { name: /Bus 1/ });
    expect(bus.textContent).toContain('KJA 1 · Lekki · No driver assigned');
    expect(bus.textContent).toContain('Trip in progress');
    expect(
      within(cards.getByRole('button', { name: /^Car/ })).getByText('6.600, 3.300'),
    ).toBeTruthy();
    const pins = await waitFor(() => {
      const found = document.querySelectorAll('.leaflet-marker-icon');
      expect(found).toHaveLength(2);
      return [...found];
    });
    // The vehicle on a trip is the moving pin.
    expect(
      pins.filter((p) => /moving/.test(p.className)).map((p) => p.getAttribute('title')),
    ).toEqual(['Bus 1']);
    expect(screen.getByText('1 vehicle not shown (no GPS position reported yet).')).toBeTruthy();
    expect(screen.queryByText('Offline: the map background may not load.')).toBeNull();
    const figures = within(screen.getByLabelText('Fleet figures'));
    await waitFor(() => expect(figures.getByText('Distance (30d)')).toBeTruthy());
    expect(figures.getByText('Active trips').nextSibling?.textContent).toBe('1');
  });

  test('offline, the figures are counted here and the legend warns of the background', async () => {
    const seed = await seeded();
    await mountAdmin(seed, '/admin/assets/transport', { online: false });
    expect(await screen.findByText('Offline: the map background may not load.')).toBeTruthy();
    const figures = within(screen.getByLabelText('Fleet figures'));
    expect(figures.getByText('Total vehicles').nextSibling?.textContent).toBe('3');
    expect(figures.getByText('In service').nextSibling?.textContent).toBe('1');
    expect(figures.queryByText('Distance (30d)')).toBeNull();
    fireEvent.change(screen.getByLabelText('Search vehicles'), { target: { value: 'zz' } });
    expect(screen.getByText('No vehicles match your search.')).toBeTruthy();
  });

  test('a vehicle on a trip reads where it last reported, over one pin and its trail', async () => {
    const seed = await seeded();
    await mountAdmin(seed, `/admin/assets/transport/${BUS}`);
    const location = await waitFor(() => section('Location'));
    expect(
      await location.findByText(/^On a trip\. Last reported .+ at Admiralty Way\.$/),
    ).toBeTruthy();
    expect(document.querySelectorAll('.leaflet-marker-icon')).toHaveLength(1);
    const trips = section('Recent trips');
    expect(trips.getByText('Excursion').parentElement?.textContent).toContain(' · 0 km');
    const log = section('Movement log');
    expect(log.getByText('Position · Admiralty Way')).toBeTruthy();
    expect(log.getByText('Trip Started · School gate')).toBeTruthy();
    expect(section('Details').getByText('Seats').nextSibling?.textContent).toBe('30');
    expect(section('Details').getByText('Odometer').nextSibling?.textContent).toBe('—');
  });

  test('the movement log shows the latest 15', async () => {
    const many = Array.from({ length: 16 }, (_, i) => ({
      vehicle: CAR,
      event: `STOP_${String(i).padStart(2, '0')}`,
      timestamp: minutesAgo(100 + i),
    }));
    const seed = await seeded({ vehicle_movements: many });
    await mountAdmin(seed, `/admin/assets/transport/${CAR}`);
    const log = await waitFor(() => section('Movement log'));
    await waitFor(() => expect(log.getAllByRole('listitem')).toHaveLength(15));
    expect(log.getByText('Stop 00')).toBeTruthy();
    expect(log.queryByText('Stop 15')).toBeNull();
    expect(section('Location').getByText(/hasn't reported a GPS position yet/)).toBeTruthy();
  });

  test('a delete removes the vehicle here without queueing anything', async () => {
    const seed = await seeded();
    const { sent, world } = await mountAdmin(seed, `/admin/assets/transport/${VAN}`);
    fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
    fireEvent.click(screen.getByRole('button', { name: 'Yes, delete' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Vehicle removed']));
    expect(sentOf(sent, 'DeleteTransportation')).toEqual([{ id: VAN }]);
    expect(address()).toBe('/admin/assets/transport');
    expect(await DB.get('transportation', VAN)).toBeFalsy();
    expect(await queued()).toEqual([]);
    expect((await serverRecords(suite, 'transportation')).find((v) => v.id === VAN)?._deleted).toBe(
      true,
    );
  });

  test('offline, deleting waits for a connection', async () => {
    const seed = await seeded();
    await mountAdmin(seed, `/admin/assets/transport/${VAN}`, { online: false });
    const remove = (await screen.findByRole('button', { name: 'Delete' })) as HTMLButtonElement;
    expect(remove.disabled).toBe(true);
    expect(remove.title).toBe('Connect to the internet to delete');
  });

  test('a new vehicle is saved with its plate in capitals and opens its page', async () => {
    const seed = await seeded();
    const { sent, world } = await mountAdmin(seed, '/admin/assets/transport/new');
    const field = (label: string, value: string) =>
      fireEvent.change(screen.getByLabelText(label), { target: { value } });
    fireEvent.click(await screen.findByRole('button', { name: 'Add vehicle' }));
    expect(screen.getByRole('alert').textContent).toBe(
      "Enter the vehicle's name and registration number.",
    );
    field('Name *', ' Bus 2 ');
    field('Registration number *', ' kja 123 ab ');
    field('Seats *', '0');
    fireEvent.click(screen.getByRole('button', { name: 'Add vehicle' }));
    expect(screen.getByRole('alert').textContent).toBe('Enter how many seats the vehicle has.');
    field('Seats *', '18');
    field('Last inspection', '2025-02-03');
    fireEvent.click(screen.getByRole('button', { name: 'Add vehicle' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Bus 2 added']));
    expect(sentOf(sent, 'CreateTransportation')).toEqual([
      {
        input: {
          name: 'Bus 2',
          registrationNumber: 'KJA 123 AB',
          seatingCapacity: 18,
          route: '',
          status: 'AVAILABLE',
          lastInspectionDate: '2025-02-03T00:00:00.000Z',
          odometerReading: null,
          description: '',
          school: seed.school.id,
        },
      },
    ]);
    const made = (await serverRecords(suite, 'transportation')).find((v) => v.name === 'Bus 2');
    expect(made?.registrationNumber).toBe('KJA 123 AB');
    await waitFor(() => expect(address()).toBe(`/admin/assets/transport/${String(made?.id)}`));
  });

  test('offline, a new vehicle is kept here under a new id and queued', async () => {
    const seed = await seeded();
    const { world } = await mountAdmin(seed, '/admin/assets/transport/new', { online: false });
    fireEvent.change(await screen.findByLabelText('Name *'), { target: { value: 'Bus 3' } });
    fireEvent.change(screen.getByLabelText('Registration number *'), {
      target: { value: ' abc 123 ' },
    });
    fireEvent.change(screen.getByLabelText('Seats *'), { target: { value: '12' } });
    fireEvent.click(screen.getByRole('button', { name: 'Add vehicle' }));
    await waitFor(() =>
      expect(world.toasts).toContainEqual(['success', `Bus 3 added${OFFLINE_SUFFIX}`]),
    );
    const pending = (await queued()).filter((q) => q.store_name === 'transportation');
    expect(pending).toHaveLength(1);
    const kept = await DB.get('transportation', pending[0].record_id);
    expect(kept).toMatchObject({ registrationNumber: 'ABC 123', status: 'AVAILABLE' });
    await waitFor(() => expect(address()).toBe(`/admin/assets/transport/${pending[0].record_id}`));
  });
});

describe('the transport staff screen', () => {
  function mountStaff(seed: Seed) {
    const fleet = seed.staff[0];
    const opened = mountAssetPages(
      suite,
      seed,
      '/transport',
      <Route
        path="/transport"
        element={
          <PermissionGuard role="staff" permission="MANAGE_TRANSPORT">
            <TransportPage role="staff" />
          </PermissionGuard>
        }
      />,
      { token: fleet.token },
    );
    opened.world.store.dispatch(
      setNonTeachingStaff({ id: fleet.id, school: { id: seed.school.id } }),
    );
    return opened;
  }

  test('adds a vehicle with 14 seats to start from', async () => {
    const seed = await seeded();
    const { sent, world } = mountStaff(seed);
    expect(await screen.findByText('Bus 1')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Add a vehicle/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'Add a vehicle' }));
    expect((dialog.getByLabelText('Seats') as HTMLInputElement).value).toBe('14');
    fireEvent.change(dialog.getByLabelText('Name'), { target: { value: 'Coaster' } });
    fireEvent.change(dialog.getByLabelText('Plate number'), { target: { value: 'KJA 9' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Vehicle added']));
    expect(sentOf(sent, 'CreateTransportation')).toEqual([
      {
        input: {
          school: seed.school.id,
          name: 'Coaster',
          registrationNumber: 'KJA 9',
          seatingCapacity: 14,
          status: 'AVAILABLE',
          route: '',
        },
      },
    ]);
    expect(await screen.findByText('Coaster')).toBeTruthy();
  });

  test('assigns a staff member, lists the assignment and ends it after asking', async () => {
    const seed = await seeded();
    const { sent, world } = mountStaff(seed);
    const row = (await screen.findByText('Bus 1')).closest('tr')!;
    fireEvent.click(within(row).getByRole('button', { name: /Assign staff/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'Assign staff to Bus 1' }));
    const picked = await pickPerson(dialog, {
      field: 'Staff member',
      typed: 'Femi',
      person: 'Femi Ola',
    });
    expect(within(picked).getByText('Femi Ola')).toBeTruthy();
    fireEvent.change(dialog.getByLabelText('As'), { target: { value: 'CONDUCTOR' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Assign' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Staff assigned']));
    expect(sentOf(sent, 'CreateVehicleAssignment')).toEqual([
      {
        input: { school: seed.school.id, vehicle: BUS, staff: seed.staff[0].id, role: 'CONDUCTOR' },
      },
    ]);

    fireEvent.click(screen.getByRole('tab', { name: 'Assigned staff' }));
    const assigned = (await screen.findByText('Femi Ola')).closest('tr')!;
    expect(within(assigned).getByText('Conductor')).toBeTruthy();
    fireEvent.click(within(assigned).getByRole('button', { name: 'Remove' }));
    const ask = 'Take this staff member off the vehicle?';
    fireEvent.click(
      within(await screen.findByRole('alertdialog', { name: ask })).getByRole('button', {
        name: 'Remove',
      }),
    );
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Assignment ended']));
    expect(await screen.findByText('Nobody is assigned to a vehicle.')).toBeTruthy();
  });
});
