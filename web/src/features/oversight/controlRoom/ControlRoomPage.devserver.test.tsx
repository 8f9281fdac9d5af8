// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { APPROVE_STAFF } from '@/sync/operations/accountDocuments';
import { ControlRoomPage } from './ControlRoomPage';
import { NO_FREE_TEACHER } from './LessonCoverDialog';
import { ROOM_OFFLINE } from './roomTypes';

const suite = devserverSuite();
afterEach(() => cleanup());

const HOUR = 3_600_000;
const STAFF = 'e0000000000000000000000a';
const LESSON = '90000000000000000000000a';
const SECTION = 'a1000000000000000000000a';
const WAITING = 'It waits for your decision.';
const at = (ms: number) => new Date(Date.now() + ms).toISOString();

const item = (over: object) => ({
  kind: 'REGISTER_LATE',
  kindLabel: 'Register not taken',
  group: 'ATTENDANCE',
  title: 'Register not taken',
  status: 'OPEN',
  dueAt: at(5 * 24 * HOUR),
  escalationLevel: 0,
  canMarkDone: true,
  owner: { id: STAFF, name: 'Ngozi Eze', isAdmin: false },
  history: [],
  ...over,
});

async function school(items: object[], extra: Record<string, object[]> = {}) {
  const s = await suite.server.seed({
    teachers: [{ id: STAFF, email: 'ngozi@school.test', firstName: 'Ngozi', lastName: 'Eze' }],
  });
  await suite.server.control('POST', '/seed', {
    schoolId: s.school.id,
    records: { ops_items: items, ...extra },
  });
  return s;
}

const button = (name: string | RegExp) => screen.getByRole('button', { name });

describe('the Control Room page', { timeout: 120_000 }, () => {
  it('shows busy groups, hides quiet empty ones, and pages long groups by five', async () => {
    const seven = Array.from({ length: 7 }, (_, i) => item({ title: `Register ${i + 1}` }));
    const s = await school([
      ...seven,
      item({
        group: 'STAFF',
        title: 'Up to the admin',
        escalationLevel: 2,
        escalationPath: [
          { level: 0, label: 'Ngozi Eze', at: at(-3 * HOUR), reached: true },
          { level: 1, label: 'Head of Year', at: at(-2 * HOUR), reached: true },
          { level: 2, label: 'Admin', at: at(-HOUR), reached: true },
        ],
      }),
      item({
        group: 'STAFF',
        title: 'Passed on once',
        escalationLevel: 1,
        escalationPath: [
          { level: 0, label: 'Ngozi Eze', at: at(-3 * HOUR), reached: true },
          { level: 1, label: 'Head of Year', at: at(-2 * HOUR), reached: true },
          { level: 2, label: 'Admin', at: at(HOUR), reached: false },
        ],
      }),
    ]);
    mountServerPage(suite, s.school.token, <ControlRoomPage />);
    await until(shows('Needs attention (9)'));
    // Health report has nothing open, so it is not shown; Reports always shows.
    expect(screen.queryByRole('region', { name: 'School health report' })).toBeNull();
    const reports = screen.getByRole('region', { name: 'Reports' });
    expect(within(reports).getByText('Nothing waiting')).toBeTruthy();
    expect((within(reports).getAllByRole('button')[0] as HTMLButtonElement).disabled).toBe(true);

    const registers = screen.getByRole('list', { name: 'Registers and lessons' });
    expect(within(registers).getAllByRole('listitem')).toHaveLength(5);
    fireEvent.click(button('Show all 7'));
    expect(within(registers).getAllByRole('listitem')).toHaveLength(7);
    fireEvent.click(button('Show only the first 5'));
    expect(within(registers).getAllByRole('listitem')).toHaveLength(5);

    const staff = screen.getByRole('region', { name: 'Staff' });
    expect(within(staff).getByText('Escalated to you')).toBeTruthy();
    expect(within(staff).getByText('Passed to head of year')).toBeTruthy();
    fireEvent.click(within(staff).getAllByRole('button')[0]);
    expect(within(staff).queryByText('Up to the admin')).toBeNull();
  });

  it('gives an item to a member of staff, notes it, closes it with a reason and reopens it', async () => {
    const s = await school([item({ title: 'Register of JSS 1 A' })]);
    const channel = mountServerPage(suite, s.school.token, <ControlRoomPage />);
    await until(shows('Register of JSS 1 A'));
    fireEvent.click(button('Details'));
    const dialog = await screen.findByRole('dialog');
    const close = within(dialog).getByRole('button', { name: 'Close without fixing' });
    const addNote = within(dialog).getByRole('button', { name: 'Add note' });
    fireEvent.change(within(dialog).getByLabelText('Note'), { target: { value: 'ok' } });
    expect([
      (close as HTMLButtonElement).disabled,
      (addNote as HTMLButtonElement).disabled,
    ]).toEqual([true, false]);
    expect(within(dialog).queryByRole('button', { name: 'Reopen' })).toBeNull();

    fireEvent.click(within(dialog).getByRole('button', { name: 'Change' }));
    fireEvent.change(within(dialog).getByPlaceholderText("Type a staff member's name"), {
      target: { value: 'Ngozi' },
    });
    fireEvent.click(await within(dialog).findByRole('button', { name: /Ngozi Eze/ }));
    await until(() => channel.messages.includes('success: Owner changed'));
    expect(within(dialog).getByText('(chosen by the admin)', { exact: false })).toBeTruthy();

    fireEvent.change(within(dialog).getByLabelText('Note'), {
      target: { value: 'Class was on a trip' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close without fixing' }));
    await until(() => channel.messages.includes('success: Closed'));
    expect(
      within(dialog).getByText('Closed unfixed: Class was on a trip', { exact: false }),
    ).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Reopen' }));
    await until(() => channel.messages.includes('success: Reopened'));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));
    await until(shows('Needs attention (1)'));

    fireEvent.click(screen.getByRole('tab', { name: 'Closed' }));
    await until(shows('Nothing has been closed yet.'));
    const [closed] = await suite.server.requests('OpsItemsClosed');
    expect(closed.variables).toEqual({ limit: 100 });
  });

  it('assigns cover from the free teachers, and says so when nobody is free', async () => {
    const s = await school(
      [
        item({
          kind: 'LESSON_NO_TEACHER',
          title: 'Period 1 has no teacher',
          target: { kind: 'COVER', id: LESSON },
        }),
      ],
      {
        period_attendance: [
          {
            id: LESSON,
            date: `${new Date().toISOString().slice(0, 10)}T00:00:00.000Z`,
            period: 1,
            status: 'SCHEDULED',
          },
        ],
      },
    );
    const channel = mountServerPage(suite, s.school.token, <ControlRoomPage />);
    await until(shows('Period 1 has no teacher'));
    fireEvent.click(button('Assign cover'));
    const dialog = await screen.findByRole('dialog', { name: 'Assign a cover teacher' });
    const option = await within(dialog).findByRole('button', { name: /Ngozi Eze/ });
    expect(
      (within(dialog).getByRole('button', { name: 'Assign' }) as HTMLButtonElement).disabled,
    ).toBe(true);
    fireEvent.click(option);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Assign' }));
    await until(() => channel.messages.includes('success: Cover teacher assigned'));
    await until(() => screen.queryByRole('dialog') === null);
    await until(() => !shows('Period 1 has no teacher')());
    const [sent] = await suite.server.requests('AssignLessonCover');
    expect(sent.variables).toEqual({ periodAttendance: LESSON, teacher: STAFF, note: null });

    cleanup();
    await suite.server.control('POST', '/seed', {
      schoolId: s.school.id,
      records: {
        ops_items: [
          item({
            title: 'Nobody left',
            target: { kind: 'COVER', id: LESSON },
            group: 'ATTENDANCE',
          }),
        ],
        staff_attendance: [
          {
            staff: STAFF,
            date: `${new Date().toISOString().slice(0, 10)}T00:00:00.000Z`,
            status: 'ABSENT',
          },
        ],
      },
    });
    mountServerPage(suite, s.school.token, <ControlRoomPage />);
    await until(shows('Nobody left'));
    fireEvent.click(button('Assign cover'));
    await until(shows(NO_FREE_TEACHER));
  });

  it('"Check now" has the server look at the registers and lists the one not taken', async () => {
    // Wednesday 10:00 on the school's clock, past the register cut-off of 09:00.
    const wednesday = new Date(2026, 2, 4, 10, 0).getTime();
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday - Date.now() });
    const s = await school([], {
      classes: [{ id: 'c1000000000000000000000a', name: 'JSS 1', sections: [SECTION] }],
      class_sections: [
        { id: SECTION, class: 'c1000000000000000000000a', section: 'A', classTeacher: STAFF },
      ],
      students: [{ firstName: 'Efe', lastName: 'Okon', class: SECTION }],
    });
    mountServerPage(suite, s.school.token, <ControlRoomPage />);
    await until(shows('Needs attention (0)'));
    fireEvent.click(button('Check now'));
    await until(shows('Register of JSS 1 A not taken'));
    await until(shows('Needs attention (1)'));
    const row = screen.getByText('Register of JSS 1 A not taken').closest('li') as HTMLElement;
    expect(within(row).getByText('Ngozi Eze')).toBeTruthy();
    expect(within(row).getByText('Overdue')).toBeTruthy();
    const refreshed = (await suite.server.requests('OpsRoom')).filter(
      (r) => (r.variables as { refresh?: boolean } | null)?.refresh === true,
    );
    expect(refreshed).toHaveLength(1);
  });

  it('a sign-up approved after "Check now" is closed and no longer reads as waiting', async () => {
    const s = await suite.server.seed({
      teachers: [
        {
          id: STAFF,
          email: 'ngozi@school.test',
          firstName: 'Ngozi',
          lastName: 'Eze',
          status: 'PENDING',
        },
      ],
    });
    mountServerPage(suite, s.school.token, <ControlRoomPage />);
    await until(shows('Needs attention (0)'));
    fireEvent.click(button('Check now'));
    await until(shows('Teacher sign-up: Ngozi Eze'));
    expect(screen.getByText(WAITING)).toBeTruthy();

    await suite.client(s.school.token).client.mutate({
      mutation: APPROVE_STAFF,
      variables: { id: STAFF },
    });
    fireEvent.click(button('Check now'));
    await until(shows('Needs attention (0)'));
    fireEvent.click(screen.getByRole('tab', { name: 'Closed' }));
    await until(shows('Teacher sign-up: Ngozi Eze'));
    expect(screen.getByText('Fixed')).toBeTruthy();
    expect(screen.queryByText(WAITING)).toBeNull();
    fireEvent.click(button('Details'));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).queryByText(WAITING)).toBeNull();
  });

  it('offline says it needs a connection and asks nothing', async () => {
    const s = await school([]);
    mountServerPage(suite, s.school.token, <ControlRoomPage />, { online: false });
    await until(shows(ROOM_OFFLINE));
    expect(await suite.server.requests('OpsRoom')).toHaveLength(0);
  });
});
