// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { setNonTeachingStaff, setTeacher } from '@/ui/store/personSlices';
import type { SqlBridge } from '@test/sqlbridge';
import { devserverSuite } from '@test/support/devserverSuite';
import { hookWorld, openPageDb, type HookWorld } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { LOCATION_NOTE, LOCATION_TEXTS, type PositionFix } from '../deviceLocation';
import { LocateContext } from '../hooks/useMyAttendance';
import { MyAttendancePage } from './MyAttendancePage';

const suite = devserverSuite();
let bridge: SqlBridge;
beforeAll(async () => {
  bridge = await openPageDb();
});
afterAll(async () => {
  await bridge?.stop();
});
afterEach(() => cleanup());

const SCHOOL_AT = { latitude: 6.5244, longitude: 3.3792 };
const north = (metres: number) => ({
  latitude: SCHOOL_AT.latitude + metres / 111_195,
  longitude: SCHOOL_AT.longitude,
});
const TODAY = `${new Date().toISOString().slice(0, 10)}T00:00:00.000Z`;

async function seeded(geofencingEnabled = true) {
  return suite.server.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      location: SCHOOL_AT,
      staffAttendanceSettings: { geofencingEnabled, radiusMeters: 150, markLateAfter: '11:59 PM' },
    },
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Driver' }],
  });
}

type Seed = Awaited<ReturnType<typeof seeded>>;

function mount(
  seed: Seed,
  role: 'teacher' | 'staff',
  fix: PositionFix,
  own: Record<string, unknown> = {},
): HookWorld {
  const person = role === 'teacher' ? seed.teachers[0] : seed.staff[0];
  const handle = suite.client(person.token);
  const world = hookWorld({ online: true });
  const record = { id: person.id, school: { id: seed.school.id }, ...own };
  world.store.dispatch(role === 'teacher' ? setTeacher(record) : setNonTeachingStaff(record));
  render(
    <ApolloProvider client={handle.client}>
      <LocateContext.Provider value={async () => fix}>
        {world.wrapAll(<MyAttendancePage role={role} />)}
      </LocateContext.Provider>
    </ApolloProvider>,
  );
  return world;
}

const button = (name: string) => screen.queryByRole('button', { name });
const lastToast = (world: HookWorld) => world.toasts[world.toasts.length - 1];

describe('My Attendance', { timeout: 120_000 }, () => {
  it('400 m away: the server refuses with the radius and the page adds the location note', async () => {
    const seed = await seeded();
    const world = mount(seed, 'teacher', { location: north(400) });
    await until(() => !!button('Sign In'));
    expect(shows(LOCATION_NOTE)()).toBe(true);
    fireEvent.click(button('Sign In')!);
    await until(() => world.toasts.length > 0);
    expect(lastToast(world)).toEqual([
      'error',
      `You must be within 150 meters of the school. ${LOCATION_NOTE}`,
    ]);
  });

  it('with location blocked: the school needs the location, and why there is none', async () => {
    const seed = await seeded();
    const world = mount(seed, 'teacher', { error: LOCATION_TEXTS.denied });
    await until(() => !!button('Sign In'));
    fireEvent.click(button('Sign In')!);
    await until(() => world.toasts.length > 0);
    expect(lastToast(world)).toEqual([
      'error',
      `Your school needs your location to sign you in. ${LOCATION_TEXTS.denied}`,
    ]);
  });

  it('a teacher signs in: only "Sign Out" is left, the note goes, and the record is kept unqueued', async () => {
    const seed = await seeded();
    const world = mount(seed, 'teacher', { location: north(20) });
    await until(() => !!button('Sign In'));
    fireEvent.click(button('Sign In')!);
    await until(() => !!button('Sign Out'));
    expect(lastToast(world)).toEqual(['success', 'Signed in successfully']);
    expect(button('Sign In')).toBeNull();
    expect(button('Mark On Leave')).toBeNull();
    expect(shows(LOCATION_NOTE)()).toBe(false);
    const [server] = (
      (await suite.server.control('GET', '/records?store=staff_attendance')) as {
        records: Array<{ id: string }>;
      }
    ).records;
    const local = (await DB.get('staff_attendance', server.id)) as Record<string, unknown> | null;
    expect(local).toMatchObject({ id: server.id, status: 'PRESENT', isDirty: 0 });
    expect(
      (await DB.getPendingChanges('staff_attendance', 50)).filter((c) => c.recordId === server.id),
    ).toEqual([]);
  });

  it('a teacher with a location fix signs in and then out: the server takes the sign-out', async () => {
    const seed = await seeded();
    const world = mount(seed, 'teacher', { location: north(20) });
    await until(() => !!button('Sign In'));
    fireEvent.click(button('Sign In')!);
    await until(() => !!button('Sign Out'));
    fireEvent.click(button('Sign Out')!);
    await until(() => lastToast(world)?.[1] !== 'Signed in successfully');
    expect(lastToast(world)).toEqual(['success', 'Signed out successfully']);
    const [server] = (
      (await suite.server.control('GET', '/records?store=staff_attendance')) as {
        records: Array<{ signOutTime: string | null }>;
      }
    ).records;
    expect(server.signOutTime).toEqual(expect.any(String));
  });

  it('a staff member marks today excused: "Marked as Excused", no buttons, no local copy', async () => {
    const seed = await seeded(false);
    const world = mount(seed, 'staff', { error: LOCATION_TEXTS.unavailable });
    await until(() => !!button('Mark Excused'));
    // The history has loaded: the stats strip shows its cards.
    await until(shows('Excused / Leave'));
    expect(shows(LOCATION_NOTE)()).toBe(true);
    fireEvent.click(button('Mark Excused')!);
    const dialog = await screen.findByRole('dialog', { name: 'Mark as Excused' });
    fireEvent.change(within(dialog).getByLabelText('Reason (optional)'), {
      target: { value: 'Clinic visit' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Confirm' }));
    await until(() => world.toasts.length > 0);
    expect(world.toasts).toEqual([['success', 'Attendance marked']]);
    await until(shows('Marked as Excused'));
    expect(lastToast(world)).toEqual(['success', 'Attendance marked']);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(button('Sign In')).toBeNull();
    expect(shows('Clinic visit')()).toBe(true);
    const [server] = (
      (await suite.server.control('GET', '/records?store=staff_attendance')) as {
        records: Array<{ id: string; date: string; reason: string }>;
      }
    ).records;
    expect(server).toMatchObject({ date: TODAY, reason: 'Clinic visit' });
    expect(await DB.get('staff_attendance', server.id)).toBeNull();
  });

  it('hides the note when the school has geofencing off, and shows its schedule', async () => {
    const seed = await seeded(false);
    mount(
      seed,
      'teacher',
      { location: north(0) },
      {
        school: {
          id: seed.school.id,
          staffAttendanceSettings: { geofencingEnabled: false, markLateAfter: '7:40 AM' },
        },
      },
    );
    await until(() => !!button('Sign In'));
    expect(shows(LOCATION_NOTE)()).toBe(false);
    expect(shows('School Schedule')()).toBe(true);
    expect(shows('7:40 AM')()).toBe(true);
  });

  it('history with a term and a session chosen sends only the term', async () => {
    const seed = await seeded();
    await suite.server.control('POST', '/seed', {
      schoolId: seed.school.id,
      records: {
        terms: [
          {
            id: 'aaaaaaaaaaaaaaaaaaaaaaa1',
            name: 'First Term',
            start: '2026-01-05',
            end: '2026-03-31',
          },
        ],
        sessions: [
          { id: 'bbbbbbbbbbbbbbbbbbbbbbb1', year: 2025, terms: ['aaaaaaaaaaaaaaaaaaaaaaa1'] },
        ],
      },
    });
    mount(seed, 'staff', { location: north(0) });
    fireEvent.click(await screen.findByRole('tab', { name: 'History' }));
    await until(() => screen.queryAllByRole('option', { name: '2025/2026' }).length > 0);
    fireEvent.change(screen.getByLabelText('Session'), {
      target: { value: 'bbbbbbbbbbbbbbbbbbbbbbb1' },
    });
    fireEvent.change(screen.getByLabelText('Term'), {
      target: { value: 'aaaaaaaaaaaaaaaaaaaaaaa1' },
    });
    await until(shows('No attendance records for this period'));
    const { requests } = (await suite.server.control(
      'GET',
      '/requests?operation=MyAttendanceHistory',
    )) as { requests: Array<{ variables: { input: Record<string, unknown> } }> };
    const last = requests[requests.length - 1].variables.input;
    expect(last).toMatchObject({ term: 'aaaaaaaaaaaaaaaaaaaaaaa1', limit: 365, sortOrder: 'DESC' });
    expect(last).not.toHaveProperty('session');
  });
});
