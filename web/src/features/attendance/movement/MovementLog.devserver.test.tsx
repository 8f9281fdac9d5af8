// @vitest-environment page
import { cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { setSchool } from '@/ui/store/schoolSlice';
import { setNonTeachingStaff, setTeacher } from '@/ui/store/personSlices';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { AdminMovementLog, MovementApprovalsScreen } from './AdminMovementLog';
import { StaffMovementLog } from './StaffMovementLog';

const suite = devserverSuite();
afterEach(() => cleanup());

async function school() {
  return suite.server.seed({
    teachers: [
      { email: 'tunde@school.test', firstName: 'Tunde', lastName: 'Bello' },
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        permissions: ['MONITOR_ATTENDANCE'],
      },
    ],
  });
}

type Seeded = Awaited<ReturnType<typeof school>>;

function asTeacher(s: Seeded, which = 0, online = true) {
  const t = s.teachers[which];
  return mountServerPage(suite, t.token, <StaffMovementLog />, {
    online,
    prepare: (store) => store.dispatch(setTeacher({ id: t.id, schoolId: s.school.id })),
  });
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });

describe('movement log', { timeout: 120_000 }, () => {
  it('a reason: blank cannot be saved; asking sends it for approval; a waiting request is updated', async () => {
    const s = await school();
    await suite.server.control('POST', '/phone/movement', {
      staffId: s.teachers[0].id,
      eventType: 'EXITED',
      distance: 412.4,
    });
    const channel = asTeacher(s);
    await until(shows('Exited School'));
    expect(shows('412m from school')()).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Add a reason' }));
    type('Reason', '   ');
    expect(button('Save').disabled).toBe(true);
    type('Reason', 'Bank errand for the bursar');
    fireEvent.click(screen.getByLabelText('Ask the admin to approve it'));
    fireEvent.click(button('Save and ask'));
    await until(() =>
      channel.messages.includes('success: Reason saved and sent to the admin for approval.'),
    );
    await until(shows('Reason: Bank errand for the bursar'));
    // The requests are read apart from the log, and may be counted a moment after it shows.
    await until(() => screen.queryByRole('tab', { name: 'My requests (1)' }) !== null);

    fireEvent.click(screen.getByRole('button', { name: 'Change reason' }));
    expect(shows('Your approval request is waiting. Saving updates its reason.')()).toBe(true);
    type('Reason', 'Bank errand, back by noon');
    fireEvent.click(button('Save'));
    await until(() => channel.messages.includes('success: Reason saved.'));
    const saves = await suite.server.requests('SetMovementReason');
    expect(saves.map((r) => (r.variables as { requestApproval: boolean }).requestApproval)).toEqual(
      [true, false],
    );
  });

  it('asking to leave: the back time is checked, the request is listed and can be withdrawn', async () => {
    const s = await school();
    const channel = asTeacher(s);
    await until(shows('No movement log entries yet'));
    fireEvent.click(button('Ask to leave'));
    type('Leaving at', '2030-05-06T11:00');
    type('Back by (optional)', '2030-05-06T10:30');
    type('Reason', 'Hospital appointment');
    expect(shows("The time you'll be back must be after the time you leave.")()).toBe(true);
    expect(button('Send request').disabled).toBe(true);
    type('Back by (optional)', '2030-05-06T12:30');
    fireEvent.click(button('Send request'));
    await until(() =>
      channel.messages.includes(
        "success: Request sent. You'll be notified when the admin answers.",
      ),
    );
    await until(() => !!screen.queryByRole('tab', { name: 'My requests (1)', selected: true }));
    await until(shows('Hospital appointment'));
    fireEvent.click(screen.getByRole('button', { name: 'Withdraw request' }));
    await until(() => !!screen.queryByRole('tab', { name: 'My requests' }));
    await until(shows('Withdrawn'));
  });

  it('approvals: decline waits for a note; an approval reaches the teacher', async () => {
    const s = await school();
    const teacher = asTeacher(s);
    await until(shows('No movement log entries yet'));
    fireEvent.click(button('Ask to leave'));
    type('Leaving at', '2030-05-06T11:00');
    type('Reason', 'Collecting exam papers');
    fireEvent.click(button('Send request'));
    await until(() => teacher.messages.length > 0);
    cleanup();

    const reviewer = mountServerPage(suite, s.teachers[1].token, <MovementApprovalsScreen />);
    await until(shows('Collecting exam papers'));
    fireEvent.click(button('Decline'));
    expect(button('Decline').disabled).toBe(true);
    type("Why it's declined", '  ');
    expect(button('Decline').disabled).toBe(true);
    fireEvent.click(button('Back'));
    fireEvent.click(button('Approve'));
    await until(() => reviewer.messages.includes('success: Approved. Tunde Bello has been told.'));
    await until(shows('Nothing waiting for approval'));
    cleanup();

    asTeacher(s);
    fireEvent.click(await screen.findByRole('tab', { name: 'My requests' }));
    await until(shows('Approved'));
    expect(shows('Ada Obi, ')()).toBe(true);
  });

  it("a non-teaching staff member's own movements are listed", async () => {
    const s = await suite.server.seed({
      staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Ude', role: 'Driver' }],
    });
    const sam = s.staff[0];
    await suite.server.control('POST', '/phone/movement', {
      staffId: sam.id,
      eventType: 'EXITED',
      distance: 412.4,
    });
    mountServerPage(suite, sam.token, <StaffMovementLog />, {
      prepare: (store) =>
        store.dispatch(setNonTeachingStaff({ id: sam.id, schoolId: s.school.id })),
    });
    await until(shows('Exited School'));
    expect(shows('412m from school')()).toBe(true);
  });

  it('a dropped connection reads as no connection', async () => {
    const s = await school();
    const channel = asTeacher(s, 0, false);
    fireEvent.click(button('Ask to leave'));
    type('Leaving at', '2030-05-06T11:00');
    type('Reason', 'Bank');
    fireEvent.click(button('Send request'));
    await until(() =>
      channel.messages.includes("error: No connection. Try again when you're online."),
    );
  });

  it("the administrator's movement list reads the school's movements", async () => {
    const s = await school();
    await suite.server.control('POST', '/phone/movement', {
      staffId: s.teachers[0].id,
      eventType: 'EXITED',
      distance: 412.4,
    });
    mountServerPage(suite, s.school.token, <AdminMovementLog />, {
      prepare: (store) => store.dispatch(setSchool({ id: s.school.id })),
    });
    await until(shows('Tunde Bello — Exited'));
    expect(shows('412m from school')()).toBe(true);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it("the administrator's movement list shows a read error's text", async () => {
    const s = await school();
    await suite.server.control('POST', '/fail', {
      operation: 'GetSchoolMovementLogs',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The movement log is being rebuilt.',
    });
    mountServerPage(suite, s.school.token, <AdminMovementLog />, {
      prepare: (store) => store.dispatch(setSchool({ id: s.school.id })),
    });
    await until(shows('The movement log is being rebuilt.'));
    expect(shows('No movement log entries yet')()).toBe(false);
  });
});
