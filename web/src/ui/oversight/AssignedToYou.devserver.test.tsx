// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { FakeTimers } from '@test/support/fakeTimers';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { ASSIGNED_POLL_MS, AssignedToYou } from './AssignedToYou';

const suite = devserverSuite();
afterEach(() => cleanup());

const HOUR = 3_600_000;
const NKEM = 'e0000000000000000000000e';
const at = (ms: number) => new Date(Date.now() + ms).toISOString();

const item = (over: object) => ({
  kind: 'DUTY_MISSED',
  kindLabel: 'Duty not done',
  group: 'STAFF',
  status: 'OPEN',
  dueAt: at(5 * HOUR),
  canMarkDone: true,
  owner: { id: NKEM, name: 'Nkem Ada', isAdmin: false },
  history: [],
  ...over,
});

async function staffWith(items: object[]) {
  const s = await suite.server.seed({
    staff: [{ id: NKEM, email: 'nkem@school.test', firstName: 'Nkem', lastName: 'Ada' }],
  });
  await suite.server.control('POST', '/seed', {
    schoolId: s.school.id,
    records: { ops_items: items },
  });
  return s.staff[0].token;
}

describe('"Assigned to you"', { timeout: 120_000 }, () => {
  it("lists a staff member's items, opens only staff pages, and notes progress as the owner", async () => {
    const token = await staffWith([
      item({ title: 'Gate duty missed', target: { kind: 'DUTIES', id: null } }),
      item({
        title: 'Register of JSS 1 A',
        dueAt: at(-3 * HOUR),
        target: { kind: 'CLASS_ATTENDANCE', id: 'a0000000000000000000000a' },
      }),
      item({ title: 'Not mine', owner: { id: 'someone', name: 'Other', isAdmin: false } }),
    ]);
    const timers = new FakeTimers();
    const channel = mountServerPage(
      suite,
      token,
      <AssignedToYou root="/non-teaching-staff" timers={timers} />,
    );
    await until(shows('Assigned to you (2)'));
    const row = (title: string) => screen.getByText(title).closest('li') as HTMLElement;
    expect(within(row('Gate duty missed')).getByRole('button', { name: 'Open' })).toBeTruthy();
    // A class register is a teacher's page: non-teaching staff get no "Open".
    expect(within(row('Register of JSS 1 A')).queryByRole('button', { name: 'Open' })).toBeNull();
    expect(within(row('Register of JSS 1 A')).getByText('Was due 3 h ago')).toBeTruthy();
    expect(within(row('Gate duty missed')).getByText('Due in 5 h')).toBeTruthy();

    fireEvent.click(within(row('Gate duty missed')).getByRole('button', { name: 'Details' }));
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).queryByRole('button', { name: 'Close without fixing' })).toBeNull();
    expect(within(dialog).queryByRole('button', { name: 'Change' })).toBeNull();
    expect(within(dialog).getByPlaceholderText('What have you done about it?')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Mark in progress' }));
    await within(dialog).findByRole('button', { name: 'Mark not started' });
    const [note] = await suite.server.requests('AddOpsItemNote');
    expect(note.variables).toMatchObject({ text: 'Working on it.', inProgress: true });
    expect(channel.messages).toEqual([]);

    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));
    await until(async () => (await suite.server.requests('MyOpsItems')).length === 2);
    await until(() => within(row('Gate duty missed')).queryByText('In progress') !== null);
    await timers.advance(ASSIGNED_POLL_MS);
    await until(async () => (await suite.server.requests('MyOpsItems')).length === 3);
  });

  it("shows a class teacher the register the server's check found not taken", async () => {
    // Wednesday 10:00 on the school's clock, past the register cut-off of 09:00.
    const wednesday = new Date(2026, 2, 4, 10, 0).getTime();
    await suite.server.control('POST', '/clock', { dateSkewMs: wednesday - Date.now() });
    const teacher = 'e0000000000000000000000f';
    const [cls, section] = ['c1000000000000000000000a', 'a1000000000000000000000a'];
    const s = await suite.server.seed({
      teachers: [
        {
          id: teacher,
          email: 'ada@school.test',
          firstName: 'Ada',
          lastName: 'Obi',
          class: section,
        },
      ],
      records: {
        classes: [{ id: cls, name: 'JSS 1', sections: [section] }],
        class_sections: [{ id: section, class: cls, section: 'A', classTeacher: teacher }],
        students: [{ firstName: 'Efe', lastName: 'Okon', class: section }],
      },
    });
    // The scheduler's look, as a minute passing would.
    await suite.server.control('POST', '/schedule/tick');
    mountServerPage(suite, s.teachers[0].token, <AssignedToYou root="/teacher" />);
    await until(shows('Assigned to you (1)'));
    const row = screen.getByText('Register of JSS 1 A not taken').closest('li') as HTMLElement;
    expect(within(row).getByText('Overdue')).toBeTruthy();
    expect(within(row).getByRole('button', { name: 'Open' })).toBeTruthy();
  });

  it('is hidden offline, asking nothing, and when nothing is assigned', async () => {
    const token = await staffWith([item({ title: 'Gate duty missed' })]);
    mountServerPage(suite, token, <AssignedToYou root="/non-teaching-staff" />, { online: false });
    await until(async () => document.body.textContent === '');
    expect(await suite.server.requests('MyOpsItems')).toHaveLength(0);
    cleanup();
    await suite.server.reset();

    const idle = await staffWith([]);
    mountServerPage(suite, idle, <AssignedToYou root="/non-teaching-staff" />);
    await until(async () => (await suite.server.requests('MyOpsItems')).length === 1);
    expect(screen.queryByRole('region', { name: 'Assigned to you' })).toBeNull();
  });
});
