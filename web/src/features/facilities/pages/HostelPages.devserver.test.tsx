// @vitest-environment page
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { Route } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { PermissionGuard } from '@/ui/permissions';
import { setTeacher } from '@/ui/store';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { freshPageDb, openPageDb } from '@test/support/hookHarness';
import { pickPerson } from '@test/support/pickPerson';
import { mountAssetPages, queued, sentOf, serverRecords, type Seed } from './assetPageWorld';
import { HostelPage } from './HostelDashboard';
import { HostelWardPage } from './HostelWardPage';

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

const WARD = 'c1'.padEnd(24, '0');
const OPEN_ROOM = 'c2'.padEnd(24, '0');
const FULL_ROOM = 'c3'.padEnd(24, '0');
const SHUT_ROOM = 'c4'.padEnd(24, '0');
const ADA = 'c5'.padEnd(24, '0');
const BEN = 'c6'.padEnd(24, '0');
const EZE = 'c7'.padEnd(24, '0');
const HOSTEL_STORES = ['students', 'wards', 'rooms', 'room_allocations'];

async function seeded() {
  return suite.server.seed({
    teachers: [
      {
        email: 'warden@school.test',
        firstName: 'Wale',
        lastName: 'Ojo',
        permissions: ['MANAGE_HOSTEL'],
      },
    ],
    records: {
      students: [
        { id: ADA, firstName: 'Ada', lastName: 'Obi', studentId: 'JS2-001' },
        { id: BEN, firstName: 'Ben', lastName: 'Eze', studentId: 'JS2-002' },
        { id: EZE, firstName: 'Eze', lastName: 'Uche', studentId: 'JS2-003' },
      ],
      wards: [{ id: WARD, name: 'Amina House', sex: 'FEMALE', status: 'ACTIVE' }],
      rooms: [
        { id: OPEN_ROOM, ward: WARD, roomNumber: '1', capacity: 2, status: 'AVAILABLE' },
        { id: FULL_ROOM, ward: WARD, roomNumber: '2', capacity: 2, status: 'AVAILABLE' },
        {
          id: SHUT_ROOM,
          ward: WARD,
          roomNumber: '3',
          floor: 'Ground',
          capacity: 4,
          status: 'UNDER_MAINTENANCE',
          images: ['https://img.test/a.png', 'https://img.test/b.png'],
        },
      ],
      room_allocations: [BEN, EZE].map((student) => ({
        room: FULL_ROOM,
        ward: WARD,
        student,
        status: 'ACTIVE',
        dateAllocated: '2025-01-06T00:00:00.000Z',
      })),
    },
  });
}

/** The administrator's page at `path`, once this computer holds the hostel's records. */
async function mountAdmin(seed: Seed, path: string, options: { online?: boolean } = {}) {
  const opened = mountAssetPages(
    suite,
    seed,
    path,
    <>
      <Route path="/admin/assets/hostel" element={<HostelPage />} />
      <Route path="/admin/assets/hostel/:id" element={<HostelWardPage />} />
    </>,
    { stores: HOSTEL_STORES },
  );
  await act(async () => {
    for (const store of HOSTEL_STORES) await opened.world.engine().syncOne(store);
  });
  if (options.online === false) cleanup();
  return opened;
}

const roomCard = async (number: string) =>
  within(await screen.findByRole('article', { name: `Room ${number}` }));

describe("the administrator's hostel", () => {
  test('lists the wards with their warden line and the server figures', async () => {
    const seed = await seeded();
    await mountAdmin(seed, '/admin/assets/hostel');
    const card = await screen.findByRole('button', { name: /Amina House/ });
    expect(card.textContent).toContain('Female · No warden assigned · 3 rooms');
    expect(within(card).getByText('2/8')).toBeTruthy();
    const figures = within(screen.getByLabelText('Hostel figures'));
    await waitFor(() =>
      expect(figures.getByText('Occupancy').nextSibling?.textContent).toBe('2/8'),
    );
    expect(figures.getByText('Rooms').nextSibling?.textContent).toBe('3');
  });

  test('offline the figures only the server counts read unknown, not 0', async () => {
    const seed = await seeded();
    await mountAdmin(seed, '/admin/assets/hostel', { online: false });
    mountAssetPages(
      suite,
      seed,
      '/admin/assets/hostel',
      <Route path="/admin/assets/hostel" element={<HostelPage />} />,
      { online: false },
    );
    const figures = within(await screen.findByLabelText('Hostel figures'));
    // The wards this computer keeps are counted; the server cannot be asked.
    await waitFor(() => expect(figures.getByText('Rooms').nextSibling?.textContent).toBe('3'));
    expect(figures.getByText('Maintenance').nextSibling?.textContent).toBe('—');
    expect(figures.getByText('Duties today').nextSibling?.textContent).toBe('—');
  });

  test('offers "Allocate" only in an available room with a free bed', async () => {
    const seed = await seeded();
    await mountAdmin(seed, `/admin/assets/hostel/${WARD}`);
    const open = await roomCard('1');
    expect(open.getByRole('button', { name: 'Allocate' })).toBeTruthy();
    const full = await roomCard('2');
    expect(full.getByText('2/2 occupied')).toBeTruthy();
    expect(full.getByText('Ben Eze')).toBeTruthy();
    expect(full.queryByRole('button', { name: 'Allocate' })).toBeNull();
    const shut = await roomCard('3');
    expect(shut.getByText('Under Maintenance')).toBeTruthy();
    expect(shut.getByText('2 photos')).toBeTruthy();
    expect(shut.queryByRole('button', { name: 'Allocate' })).toBeNull();
  });

  test('allocates a bed, then brings back the allocations before the rooms', async () => {
    const seed = await seeded();
    const { sent, world } = await mountAdmin(seed, `/admin/assets/hostel/${WARD}`);
    fireEvent.click((await roomCard('1')).getByRole('button', { name: 'Allocate' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Allocate room 1' }));
    const save = dialog.getByRole('button', { name: 'Allocate' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(dialog.getByPlaceholderText('Student record ID'), {
      target: { value: ` ${ADA} ` },
    });
    const before = sent.length;
    fireEvent.click(save);
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Room allocated']));
    expect(sentOf(sent, 'AllocateRoom')).toEqual([
      { input: { school: seed.school.id, room: OPEN_ROOM, student: ADA } },
    ]);
    const pulls = () =>
      sent
        .slice(before)
        .map((s) => s.operationName)
        .filter((n) => n !== 'AllocateRoom');
    await waitFor(() => expect(pulls()).toContain('GetRoomChanges'));
    expect(pulls().slice(0, 2)).toEqual(['GetRoomAllocationChanges', 'GetRoomChanges']);
    expect((await roomCard('1')).getByText('Ada Obi')).toBeTruthy();
    expect((await roomCard('1')).getByText('1/2 occupied')).toBeTruthy();
  });

  test("shows the server's refusal of a room that filled up meanwhile", async () => {
    const seed = await seeded();
    const { world } = await mountAdmin(seed, `/admin/assets/hostel/${WARD}`);
    // Another computer fills the room after this one last pulled it.
    await suite.server.control('POST', '/seed', {
      schoolId: seed.school.id,
      records: {
        room_allocations: [BEN, EZE].map(() => ({
          room: OPEN_ROOM,
          ward: WARD,
          student: 'd0'.padEnd(24, '0'),
          status: 'ACTIVE',
        })),
      },
    });
    fireEvent.click((await roomCard('1')).getByRole('button', { name: 'Allocate' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Allocate room 1' }));
    fireEvent.change(dialog.getByPlaceholderText('Student record ID'), { target: { value: ADA } });
    fireEvent.click(dialog.getByRole('button', { name: 'Allocate' }));
    await waitFor(() =>
      expect(world.toasts).toContainEqual(['error', 'Room 1 is full: every bed is taken.']),
    );
    expect(screen.getByRole('dialog', { name: 'Allocate room 1' })).toBeTruthy();
  });

  test('vacates without a question', async () => {
    const seed = await seeded();
    const { sent, world } = await mountAdmin(seed, `/admin/assets/hostel/${WARD}`);
    const full = await roomCard('2');
    const ben = full.getByText('Ben Eze').closest('li')!;
    fireEvent.click(within(ben as HTMLElement).getByRole('button', { name: 'Vacate' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Room vacated']));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(sentOf(sent, 'VacateRoom')).toHaveLength(1);
    await waitFor(async () => expect((await roomCard('2')).queryByText('Ben Eze')).toBeNull());
  });

  test.each([
    { what: 'left as it is', typed: null, beds: 4 },
    { what: 'typed as text', typed: 'x', beds: 1 },
    { what: 'typed as 0', typed: '0', beds: 1 },
  ])('a new room whose capacity is $what is sent with $beds beds', async ({ typed, beds }) => {
    const seed = await seeded();
    const { sent, world } = await mountAdmin(seed, `/admin/assets/hostel/${WARD}`);
    fireEvent.click(await screen.findByRole('button', { name: 'Add room' }));
    const dialog = within(screen.getByRole('dialog', { name: 'New room in Amina House' }));
    fireEvent.change(dialog.getByLabelText('Room number *'), { target: { value: ' 7 ' } });
    if (typed !== null)
      fireEvent.change(dialog.getByLabelText('Capacity'), { target: { value: typed } });
    fireEvent.click(dialog.getByRole('button', { name: 'Create room' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Room 7 created']));
    expect(sentOf(sent, 'CreateRoom')).toEqual([
      {
        input: { roomNumber: '7', floor: '', capacity: beds, ward: WARD, school: seed.school.id },
      },
    ]);
    expect(await roomCard('7')).toBeTruthy();
  });

  test('a photo removed offline is kept here and queued, under the offline tip', async () => {
    const seed = await seeded();
    await mountAdmin(seed, `/admin/assets/hostel/${WARD}`, { online: false });
    const { world } = mountAssetPages(
      suite,
      seed,
      `/admin/assets/hostel/${WARD}`,
      <Route path="/admin/assets/hostel/:id" element={<HostelWardPage />} />,
      { online: false },
    );
    fireEvent.click((await roomCard('3')).getByTitle('Room photos'));
    const dialog = within(screen.getByRole('dialog', { name: 'Room 3 photos (2)' }));
    expect(dialog.getByText(/You're offline — photo changes are saved locally/)).toBeTruthy();
    fireEvent.click(dialog.getAllByRole('button', { name: 'Remove photo' })[0]);
    await waitFor(() =>
      expect(world.toasts.map(([, text]) => text)).toContainEqual(
        expect.stringMatching(/^Photo removed — offline/),
      ),
    );
    expect(screen.getByRole('dialog', { name: 'Room 3 photos (1)' })).toBeTruthy();
    expect(await queued()).toEqual([{ store_name: 'rooms', record_id: SHUT_ROOM }]);
    const server = (await serverRecords(suite, 'rooms')).find((r) => r.id === SHUT_ROOM);
    expect(server?.images).toHaveLength(2);
  });
});

describe('the hostel staff screen', () => {
  function mountStaff(seed: Seed) {
    const warden = seed.teachers[0];
    const opened = mountAssetPages(
      suite,
      seed,
      '/hostel',
      <Route
        path="/hostel"
        element={
          <PermissionGuard role="teacher" permission="MANAGE_HOSTEL">
            <HostelPage role="teacher" />
          </PermissionGuard>
        }
      />,
      { token: warden.token },
    );
    opened.world.store.dispatch(setTeacher({ id: warden.id, school: { id: seed.school.id } }));
    return opened;
  }
  const rowOf = async (text: string) => (await screen.findByText(text)).closest('tr')!;

  test('a full room offers no bed and its badge is bad; vacating asks first', async () => {
    const seed = await seeded();
    const { sent, world } = mountStaff(seed);
    const ward = await rowOf('Amina House');
    expect(within(ward).getByText('Female')).toBeTruthy();
    expect(within(ward).getByText('2 of 8 taken')).toBeTruthy();
    fireEvent.click(within(ward).getByRole('button', { name: 'Open' }));
    expect(await screen.findByRole('heading', { name: 'Hostel: Amina House' })).toBeTruthy();
    const full = await waitFor(() => screen.getByText('2 of 2 taken'));
    expect(full.className).toMatch(/bad/);
    const fullRow = full.closest('tr')!;
    expect(within(fullRow).queryByRole('button', { name: 'Give a bed' })).toBeNull();
    expect(screen.getByText('0 of 2 taken').className).toMatch(/ok/);
    await waitFor(() => expect(within(fullRow).getByText('Ben Eze')).toBeTruthy());

    const ben = within(fullRow).getByText('Ben Eze').parentElement!;
    fireEvent.click(within(ben).getByRole('button', { name: 'Vacate' }));
    const ask = 'Take Ben Eze out of the room?';
    fireEvent.click(
      within(await screen.findByRole('alertdialog', { name: ask })).getByRole('button', {
        name: 'Vacate',
      }),
    );
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Bed freed']));
    expect(sentOf(sent, 'VacateRoom')).toHaveLength(1);
    await waitFor(() => expect(screen.getByText('1 of 2 taken')).toBeTruthy());
  });

  test('gives a bed to a student picked by hand', async () => {
    const seed = await seeded();
    const { sent, world } = mountStaff(seed);
    fireEvent.click(within(await rowOf('Amina House')).getByRole('button', { name: 'Open' }));
    const open = (await waitFor(() => screen.getByText('0 of 2 taken'))).closest('tr')!;
    fireEvent.click(within(open).getByRole('button', { name: 'Give a bed' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Give a bed in room 1' }));
    const student = await pickPerson(dialog, { field: 'Student', typed: 'Ada', person: 'Ada Obi' });
    expect(within(student).getByText('Ada Obi')).toBeTruthy();
    fireEvent.click(dialog.getByRole('button', { name: 'Give bed' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Bed given']));
    expect(sentOf(sent, 'AllocateRoom')).toEqual([
      { input: { school: seed.school.id, room: OPEN_ROOM, student: ADA } },
    ]);
  });

  test('adds a ward for the school', async () => {
    const seed = await seeded();
    const { sent, world } = mountStaff(seed);
    fireEvent.click(await screen.findByRole('button', { name: /New ward/ }));
    const dialog = within(screen.getByRole('dialog', { name: 'New ward' }));
    fireEvent.change(dialog.getByLabelText('Name'), { target: { value: ' Obi House ' } });
    fireEvent.change(dialog.getByLabelText('For'), { target: { value: 'MALE' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(world.toasts).toContainEqual(['success', 'Ward added']));
    expect(sentOf(sent, 'CreateWard')).toEqual([
      { input: { school: seed.school.id, name: 'Obi House', sex: 'MALE' } },
    ]);
    expect(await screen.findByText('Obi House')).toBeTruthy();
  });
});
