// @vitest-environment page
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { Route } from 'react-router-dom';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { DB } from '@/db';
import { devserverSuite } from '@test/support/devserverSuite';
import { pageDbPerTest } from '@test/support/hookHarness';
import { facilityForDB } from '../facility/facilityRecord';
import { EditFacilityPage } from './EditFacilityPage';
import { FacilityDetailPage } from './FacilityDetailPage';
import { NewFacilityPage } from './NewFacilityPage';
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

pageDbPerTest();

const serverFacilities = () => serverRecords(suite, 'facilities');

/** The facility pages at `path`, online or not, with every operation sent written down. */
const mount = (seed: Seed, path: string, options?: { online?: boolean; failing?: string[] }) =>
  mountAssetPages(
    suite,
    seed,
    path,
    <>
      <Route path="/admin/assets/facilities/new" element={<NewFacilityPage />} />
      <Route path="/admin/assets/facilities/edit/:id" element={<EditFacilityPage />} />
      <Route path="/admin/assets/facilities/:id" element={<FacilityDetailPage />} />
    </>,
    options,
  );

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;

describe('the new facility page', () => {
  test('asks for a name, keeps one tag per feature and creates the facility on the server', async () => {
    const seed = await suite.server.seed({});
    const { sent } = mount(seed, '/admin/assets/facilities/new');
    fireEvent.click(await screen.findByRole('button', { name: 'Create facility' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Facility name is required.');
    expect(sentOf(sent, 'CreateFacility')).toEqual([]);

    fireEvent.change(field('Name *'), { target: { value: ' Main Hall ' } });
    fireEvent.change(field('Capacity'), { target: { value: '300' } });
    fireEvent.change(field('Group'), { target: { value: 'Sports' } });
    const features = screen.getByPlaceholderText('e.g. Projector, AC, Whiteboard');
    for (const typed of ['Stage lights', ' Stage lights ', 'AC']) {
      fireEvent.change(features, { target: { value: typed } });
      fireEvent.keyDown(features, { key: 'Enter' });
    }
    const tags = within(screen.getByRole('list', { name: 'Features' }));
    expect(tags.getAllByRole('listitem').map((li) => li.textContent)).toEqual([
      'Stage lights',
      'AC',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Create facility' }));

    await waitFor(() => expect(address()).not.toBe('/admin/assets/facilities/new'));
    const [input] = sentOf(sent, 'CreateFacility').map((v) => v.input);
    // Empty texts and the empty image list are left out; a new facility is open for booking.
    expect(input).toEqual({
      school: seed.school.id,
      name: 'Main Hall',
      capacity: 300,
      group: 'Sports',
      status: 'AVAILABLE',
      shared: false,
      isAvailable: true,
      features: ['Stage lights', 'AC'],
    });
    const [made] = await serverFacilities();
    expect(made).toMatchObject({ name: 'Main Hall', capacity: 300, group: 'Sports' });
    expect(address()).toBe(`/admin/assets/facilities/${String(made.id)}`);
    expect(await screen.findByText('Sports')).toBeTruthy();
    expect(await queued()).toEqual([]);
  });

  test('offline keeps the facility here under a new id and follows it to its server id', async () => {
    const seed = await suite.server.seed({});
    const { sent, world } = mount(seed, '/admin/assets/facilities/new', { online: false });
    expect(
      await screen.findByText(/You're offline — the facility will be saved locally/),
    ).toBeTruthy();
    fireEvent.change(field('Name *'), { target: { value: 'Main Hall' } });
    fireEvent.click(screen.getByRole('button', { name: 'Create facility' }));

    await screen.findByRole('heading', { name: 'Main Hall' });
    const localId = address()!.split('/').pop()!;
    expect(localId).toMatch(/^[0-9a-f-]{36}$/);
    expect(world.toasts).toContainEqual([
      'success',
      "Main Hall was added — offline, will sync when you're back online",
    ]);
    expect(await queued()).toEqual([{ store_name: 'facilities', record_id: localId }]);
    expect(sent).toEqual([]);

    // The first send: the server makes the facility and the engine moves the row to its id.
    const realId = 'fa'.padEnd(24, '0');
    await DB.replaceTempId('facilities', localId, realId);
    act(() => world.emit('idReplaced', { store: 'facilities', tempId: localId, realId }));
    await waitFor(() => expect(address()).toBe(`/admin/assets/facilities/${realId}`));
    expect(await screen.findByRole('heading', { name: 'Main Hall' })).toBeTruthy();
    expect(screen.getAllByText(realId).length).toBeGreaterThan(0);
  });
});

describe('the facility page', () => {
  test('shows the server values, keeping the server copy here unqueued', async () => {
    const seed = await suite.server.seed({
      records: {
        facilities: [
          {
            name: 'Main Hall',
            location: 'Block A',
            description: null,
            features: ['Stage lights'],
            status: 'UNDER_MAINTENANCE',
            isAvailable: false,
            facilityAvailability: [{ day: 'MONDAY', availablePeriods: ['p1', 'p2'] }],
          },
        ],
      },
    });
    const id = seed.records.facilities[0];
    // The local copy is older: another location, a description the server has not got.
    await DB.put(
      'facilities',
      {
        id,
        school: seed.school.id,
        name: 'Old Hall',
        location: 'Block Z',
        description: 'Kept here',
        status: 'AVAILABLE',
        isAvailable: 1,
      } as never,
      { queue: false },
    );
    mount(seed, `/admin/assets/facilities/${id}`);
    expect(await screen.findByRole('heading', { name: 'Main Hall' })).toBeTruthy();
    expect(screen.getByText('Block A')).toBeTruthy();
    expect(await screen.findByText('Kept here')).toBeTruthy();
    expect(screen.getByText('Under_maintenance')).toBeTruthy();
    expect(screen.getByText('Unavailable')).toBeTruthy();
    expect(screen.getByText('Monday · 2 periods')).toBeTruthy();
    expect(screen.getByText('No recurring bookings')).toBeTruthy();
    expect(screen.getByText('Stage lights')).toBeTruthy();

    await waitFor(async () => {
      const [row] = await DB._getDb()!.select<Record<string, unknown>>(
        'SELECT name, location, status, is_dirty FROM facilities WHERE id = ?',
        [id],
      );
      expect(row).toEqual({
        name: 'Main Hall',
        location: 'Block A',
        status: 'UNDER_MAINTENANCE',
        is_dirty: 0,
      });
    });
    expect(await queued()).toEqual([]);
  });

  test('says when the server could not be read and shows the copy kept here', async () => {
    const seed = await suite.server.seed({});
    const id = 'fb'.padEnd(24, '0');
    await DB.put('facilities', { id, school: seed.school.id, name: 'Lab One' } as never, {
      queue: false,
    });
    mount(seed, `/admin/assets/facilities/${id}`, { failing: ['GetFacilityDetail'] });
    expect(await screen.findByRole('heading', { name: 'Lab One' })).toBeTruthy();
    const alert = await screen.findByRole('alert');
    expect(alert.textContent).toMatch(
      /^Live data could not be refreshed \(.*the school server is down.*\)\. Showing the last synced copy\.$/,
    );
  });

  test.each([
    [true, 'This facility could not be found.'],
    [false, "No local record for this facility, and you're offline."],
  ])('a facility not known (online %s) says so', async (online, text) => {
    const seed = await suite.server.seed({});
    mount(seed, `/admin/assets/facilities/${'fc'.padEnd(24, '0')}`, { online });
    expect(await screen.findByText(text)).toBeTruthy();
  });
});

describe('the edit page', () => {
  async function seededHall() {
    const seed = await suite.server.seed({
      records: { facilities: [{ name: 'Main Hall', location: 'Block A', status: 'AVAILABLE' }] },
    });
    const id = seed.records.facilities[0];
    const [hall] = await serverFacilities();
    await DB.put('facilities', { ...facilityForDB(hall), school: seed.school.id } as never, {
      queue: false,
    });
    return { seed, id };
  }

  async function changeStatus(status: string) {
    fireEvent.click(await screen.findByRole('button', { name: 'Change status' }));
    fireEvent.change(screen.getByRole('combobox', { name: 'Status' }), {
      target: { value: status },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await screen.findByRole('button', { name: 'Change status' });
  }

  test('a status change says whether the facility can be booked', async () => {
    const { seed, id } = await seededHall();
    const { sent } = mount(seed, `/admin/assets/facilities/edit/${id}`);
    await screen.findByText('Editing Main Hall');
    const cases: Array<[string, boolean]> = [
      ['CLOSE', false],
      ['UNAVAILABLE', false],
      ['IN_USE', false],
      ['UNDER_MAINTENANCE', false],
      ['AVAILABLE', true],
      ['OPERATIONAL', true],
    ];
    for (const [status, isAvailable] of cases) {
      await changeStatus(status);
      const last = sentOf(sent, 'UpdateFacilityProfile').pop();
      expect(last).toEqual({ input: { id, status, isAvailable } });
      const [onServer] = await serverFacilities();
      expect(onServer).toMatchObject({ status, isAvailable });
    }
  });

  test('a profile save leaves out what was left empty', async () => {
    const { seed, id } = await seededHall();
    const { sent, world } = mount(seed, `/admin/assets/facilities/edit/${id}`);
    await screen.findByText('Editing Main Hall');
    const details = screen.getByRole('region', { name: 'Details' });
    fireEvent.click(within(details).getByRole('button', { name: 'Edit' }));
    fireEvent.change(within(details).getByLabelText('Location'), { target: { value: ' ' } });
    fireEvent.change(within(details).getByLabelText('Capacity'), { target: { value: '80' } });
    fireEvent.click(within(details).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Profile updated']));
    expect(sentOf(sent, 'UpdateFacilityProfile')).toEqual([
      { input: { id, name: 'Main Hall', capacity: 80, shared: false } },
    ]);
    const [onServer] = await serverFacilities();
    expect(onServer).toMatchObject({ location: 'Block A', capacity: 80 });
  });

  test('offline a status change is kept here and queued', async () => {
    const { seed, id } = await seededHall();
    const { sent } = mount(seed, `/admin/assets/facilities/edit/${id}`, { online: false });
    await screen.findByText('Editing Main Hall');
    await changeStatus('CLOSE');
    const [row] = await DB._getDb()!.select<Record<string, unknown>>(
      'SELECT status, is_available, is_dirty FROM facilities WHERE id = ?',
      [id],
    );
    expect(row).toEqual({ status: 'CLOSE', is_available: 0, is_dirty: 1 });
    expect(await queued()).toEqual([{ store_name: 'facilities', record_id: id }]);
    expect(sent).toEqual([]);
  });
});
