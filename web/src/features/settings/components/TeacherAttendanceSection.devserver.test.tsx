// @vitest-environment page
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { queryOrThrow } from '@/ui/data/serverCall';
import { CLASSROOM_QR_CODES } from '@/sync/operations/checkInDocuments';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { FALLBACK_TIME_ZONES } from '../teacherAttendanceForm';
import { TeacherAttendanceSection } from './TeacherAttendanceSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const SAVE = 'Save teacher attendance settings';
const NOTHING =
  "Nothing selected: teachers can check in with one tap during the lesson, and you'll see those check-ins as self-reported.";
const LABEL: Record<string, string> = {
  GEOFENCE_DEVICE: 'On the school grounds, from their own phone',
  QR: 'Scan the printed classroom code',
  CLASS_DEVICE_CODE: 'Scan the code on a classroom screen',
  CLASS_REP: 'Class rep confirms',
};
const LAGOS = { latitude: 6.45, longitude: 3.39 };

afterEach(() => vi.restoreAllMocks());

async function open(set: Record<string, unknown> = {}, offline = false) {
  const id = ctx.seeded.school.id;
  if (Object.keys(set).length)
    await ctx.server.control('POST', '/edit', { store: 'schools', id, set });
  const school = { id, name: 'Hill Top School', email: 'admin@school.test' };
  const world = settingsWorld({ handle: ctx.client({ offline }), school });
  world.show(<TeacherAttendanceSection />);
  if (!offline) await screen.findByRole('button', { name: SAVE }, LONG);
  return world;
}

const field = (label: string) =>
  screen.getByLabelText(label, { exact: false, selector: 'input, select' }) as HTMLInputElement;
const zoneOptions = () =>
  [...(field('School time zone') as unknown as HTMLSelectElement).options].map((o) => o.value);

describe('teacher attendance panel', { timeout: 60_000 }, () => {
  it('opens an empty answer at the defaults, without the phone check when no location is set', async () => {
    await open();
    expect(field('School time zone').value).toBe('Africa/Lagos');
    for (const label of Object.values(LABEL)) expect(field(label).checked).toBe(false);
    expect(screen.getByText(NOTHING)).toBeTruthy();
    expect(field('Grace period (minutes)').value).toBe('10');
    expect(field('Check-in opens (minutes before)').value).toBe('5');
    expect(field(LABEL.GEOFENCE_DEVICE).disabled).toBe(true);
    const row = field(LABEL.GEOFENCE_DEVICE).closest('label')!;
    expect(row.textContent).toContain(
      "Set the school's location under Attendance Settings first. The phone's location",
    );
  });

  it('offers the six zones when the web view lists none, and a stored zone first', async () => {
    const intl = Intl as unknown as { supportedValuesOf: unknown };
    vi.spyOn(intl as { supportedValuesOf: () => string[] }, 'supportedValuesOf').mockReturnValue(
      [],
    );
    await open({ timezone: 'Europe/Berlin', location: LAGOS });
    expect(zoneOptions()).toEqual(['Europe/Berlin', ...FALLBACK_TIME_ZONES]);
    expect(field('School time zone').value).toBe('Europe/Berlin');
    expect(field(LABEL.GEOFENCE_DEVICE).disabled).toBe(false);
  });

  it.each([
    [['QR', 'CLASS_DEVICE_CODE'], true, false],
    [['CLASS_DEVICE_CODE', 'CLASS_REP'], false, true],
    [['GEOFENCE_DEVICE', 'QR', 'CLASS_REP'], true, true],
  ])(
    'with %j ticked, the all-or-any choice shows: %s, the rep line: %s',
    async (methods, all, rep) => {
      await open({ location: LAGOS });
      for (const m of methods) fireEvent.click(field(LABEL[m]));
      expect(
        screen.queryByRole('group', { name: 'Of the proofs the teacher gives' }) !== null,
      ).toBe(all);
      expect(
        screen.queryByLabelText('Show a check-in as unconfirmed until a class rep confirms it', {
          exact: false,
        }) !== null,
      ).toBe(rep);
      expect(screen.queryByText(NOTHING)).toBeNull();
    },
  );

  it('saves within the limits and leaves the student attendance settings alone', async () => {
    const marking = { mode: 'PERIOD', lateAfterMinutes: 12 };
    const world = await open({
      location: LAGOS,
      markAttendanceSettings: marking,
      teacherAttendancePolicy: { graceMinutes: 20, checkInOpensMinutesBefore: 7 },
    });
    fireEvent.click(field(LABEL.QR));
    fireEvent.click(field(LABEL.CLASS_REP));
    fireEvent.click(field('Show a check-in as unconfirmed until a class rep confirms it'));
    fireEvent.change(field('Grace period (minutes)'), { target: { value: '90' } });
    fireEvent.change(field('Check-in opens (minutes before)'), { target: { value: 'abc' } });
    fireEvent.click(screen.getByRole('button', { name: SAVE }));
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Teacher attendance settings saved.']),
      LONG,
    );
    const [sent] = await ctx.server.requests('UpdateTeacherAttendanceSettings');
    expect((sent.variables as { input: unknown }).input).toEqual({
      id: ctx.seeded.school.id,
      timezone: 'Africa/Lagos',
      teacherAttendancePolicy: {
        methods: ['QR', 'CLASS_REP'],
        require: 'ALL',
        graceMinutes: 60,
        checkInOpensMinutesBefore: 7,
        requireRepConfirmation: true,
      },
    });
    const { records } = await ctx.server.control<{ records: Record<string, unknown>[] }>(
      'GET',
      `/records?store=schools`,
    );
    const stored = records.find((r) => r.id === ctx.seeded.school.id)!;
    expect(stored.markAttendanceSettings).toEqual(marking);
    expect(stored.teacherAttendancePolicy).toMatchObject({ methods: ['QR', 'CLASS_REP'] });
    // The form shows what the server now holds.
    await waitFor(() => expect(field('Grace period (minutes)').value).toBe('60'));
  });

  it('replaces the printed classroom codes once confirmed', async () => {
    const SECTION = '0a1000000000000000000001';
    await ctx.server.control('POST', '/seed', {
      schoolId: ctx.seeded.school.id,
      records: { class_sections: [{ id: SECTION, section: 'A' }] },
    });
    const world = await open();
    const codes = async () =>
      (
        await queryOrThrow<{ classroomQrCodes: { token: string }[] }>(
          world.handle.client,
          CLASSROOM_QR_CODES,
          {},
        )
      ).classroomQrCodes.map((c) => c.token);
    const before = await codes();
    expect(before).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Replace all printed classroom codes' }));
    const dialog = await screen.findByRole('alertdialog');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Replace the codes' }));
    await waitFor(
      () =>
        expect(world.toasts).toContainEqual([
          'success',
          'Classroom codes replaced. Print the new ones from each class page.',
        ]),
      LONG,
    );
    const after = await codes();
    expect(after).toHaveLength(1);
    expect(after[0]).not.toBe(before[0]);
  });

  it('says so when the server is out of reach, and offers no save', async () => {
    await open({}, true);
    await screen.findByText("Couldn't load these settings. Check your connection.", {}, LONG);
    expect(screen.queryByRole('button', { name: SAVE })).toBeNull();
  });
});
