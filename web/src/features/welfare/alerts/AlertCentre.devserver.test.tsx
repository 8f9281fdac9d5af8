// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { AlertCentre, ALERTS_NO_ACCESS_TEXT, ALERTS_OFFLINE_TEXT } from './AlertCentre';

const suite = devserverSuite();
afterEach(() => cleanup());

const SECTION = 'a0000000000000000000000a';
const OPEN_TEXT =
  'Nothing needs attention right now. Alerts appear only when the records are complete enough to say something.';

const alert = (title: string, status: string, over: object = {}) => ({
  title,
  status,
  rule: 'CLASS_ATTENDANCE_DECLINE',
  severity: 'MEDIUM',
  summary: `${title}: the short of it`,
  firstDetectedAt: '2026-03-02T06:00:00.000Z',
  resolvedAt: status === 'RESOLVED' ? '2026-03-20T06:00:00.000Z' : null,
  ...over,
});

const RICH = alert('JSS 1 A attendance falling', 'OPEN', {
  severity: 'HIGH',
  evidence: [
    { label: 'Last two weeks', value: '81%' },
    { label: 'Four weeks before', value: '93%' },
  ],
  series: { title: 'Weekly attendance', labels: ['W1', 'W2', 'W3'], data: [94, 90, 81], unit: '%' },
  table: { columns: ['Week', 'Rate'], rows: [['W3', '81%']] },
  explanations: [{ text: 'Many absences on Fridays', basis: 'the register' }],
  dataNotes: ['Registers of two days are missing.'],
  actions: [
    { text: 'Talk to the class teacher', target: { kind: 'CLASS_SECTION', id: SECTION } },
    { text: 'Look at the fees', target: { kind: 'FINANCE', id: null } },
  ],
  healthReportIssues: [
    { reportId: 'r1', year: 2026, month: 2, label: 'February 2026', rank: 1, title: 'Attendance' },
  ],
  note: 'Asked the form tutor',
  handledByName: 'Administrator',
});

async function school(alerts: object[], staff: object[] = []) {
  const seeded = await suite.server.seed({
    teachers: staff.map((permissions, i) => ({
      email: `t${i}@school.test`,
      firstName: 'Ada',
      lastName: `Obi${i}`,
      permissions,
    })),
    records: { school_alerts: alerts },
  });
  return seeded;
}

function Address() {
  const { pathname, search } = useLocation();
  return <output aria-label="address">{`${pathname}${search}`}</output>;
}

function open(
  token: string,
  { role, path = '/admin/reports/alerts', online = true } = {} as {
    role?: 'teacher';
    path?: string;
    online?: boolean;
  },
) {
  const pattern = role ? '/teacher/admin/alerts' : '/admin/reports/alerts';
  return mountServerPage(
    suite,
    token,
    <Routes>
      <Route
        path={pattern}
        element={
          <>
            <AlertCentre role={role} />
            <Address />
          </>
        }
      />
    </Routes>,
    { path, online },
  );
}

const card = (title: string) => screen.getByText(title).closest('li') as HTMLElement;
const toggle = (title: string) =>
  fireEvent.click(within(card(title)).getAllByRole('button')[0] as HTMLElement);
const buttonsOf = (title: string) =>
  within(card(title))
    .getAllByRole('button')
    .slice(1)
    .map((b) => b.textContent);
const tab = (name: string) => fireEvent.click(screen.getByRole('tab', { name }));

describe('early-warning alerts page', { timeout: 120_000 }, () => {
  it('offline, says it needs a connection and asks nothing', async () => {
    const seeded = await school([alert('A', 'OPEN')]);
    open(seeded.school.token, { online: false });
    expect(screen.getByRole('heading', { name: 'Early-Warning Alerts' })).toBeTruthy();
    expect(screen.getByText(ALERTS_OFFLINE_TEXT)).toBeTruthy();
    expect(await suite.server.requests('MySchoolAlertAccess')).toEqual([]);
  });

  it('without access says so and reads no list; with finance alone lists the finance alerts', async () => {
    const seeded = await school(
      [
        alert('Attendance falling', 'OPEN'),
        alert('Fees behind', 'OPEN', { rule: 'FEE_COLLECTION_BEHIND' }),
      ],
      [[], ['MANAGE_FINANCES']],
    );
    open(seeded.teachers[0].token, { role: 'teacher', path: '/teacher/admin/alerts' });
    await until(shows(ALERTS_NO_ACCESS_TEXT));
    expect(await suite.server.requests('SchoolAlerts')).toEqual([]);
    cleanup();
    open(seeded.teachers[1].token, { role: 'teacher', path: '/teacher/admin/alerts' });
    await until(shows('Fees behind'));
    expect(screen.queryByText('Attendance falling')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Check now' })).toBeNull();
  });

  it('offers the buttons each status allows', async () => {
    const seeded = await school([
      alert('Open one', 'OPEN'),
      alert('Seen one', 'ACKNOWLEDGED'),
      alert('Dismissed one', 'DISMISSED'),
      alert('Resolved one', 'RESOLVED'),
    ]);
    open(seeded.school.token);
    await until(shows('Open one'));
    const cases: Array<[string, string, string[]]> = [
      ['Open', 'Open one', ['Mark as seen', 'Dismiss']],
      ['Open', 'Seen one', ['Dismiss']],
      ['Dismissed', 'Dismissed one', ['Reopen']],
      ['Resolved', 'Resolved one', []],
    ];
    for (const [tabName, title, buttons] of cases) {
      tab(tabName);
      await until(() => screen.queryByText(title) !== null);
      toggle(title);
      expect(buttonsOf(title), title).toEqual(buttons);
    }
    expect(within(card('Resolved one')).getByText(/no longer found 20 Mar 2026/)).toBeTruthy();
  });

  it('a link to a dismissed alert opens its tab with it open and drops the link', async () => {
    const seeded = await school([alert('Open one', 'OPEN'), alert('Dismissed one', 'DISMISSED')]);
    const dismissed = seeded.records.school_alerts[1];
    open(seeded.school.token, { path: `/admin/reports/alerts?alert=${dismissed}` });
    await until(shows('Dismissed one'));
    expect(screen.getByRole('tab', { name: 'Dismissed' }).getAttribute('aria-selected')).toBe(
      'true',
    );
    await until(() => screen.getByLabelText('address').textContent === '/admin/reports/alerts');
    expect(within(card('Dismissed one')).getByRole('button', { name: 'Reopen' })).toBeTruthy();
    expect((await suite.server.requests('SchoolAlert')).map((r) => r.variables)).toEqual([
      { id: dismissed },
    ]);
  });

  it('counts by severity on the "Open" tab only, and says when nothing is found', async () => {
    const seeded = await school([
      alert('High one', 'OPEN', { severity: 'HIGH' }),
      alert('Low one', 'ACKNOWLEDGED', { severity: 'LOW' }),
      alert('Medium one', 'OPEN'),
    ]);
    open(seeded.school.token);
    await until(shows('1 serious'));
    expect(screen.getByText('1 worth a look')).toBeTruthy();
    expect(screen.getByText('1 for information')).toBeTruthy();
    expect(within(card('Low one')).getByText('Seen')).toBeTruthy();
    expect(within(card('High one')).getByText('Serious')).toBeTruthy();
    tab('Dismissed');
    await until(shows('Nothing here.'));
    expect(screen.queryByText('1 serious')).toBeNull();
    fireEvent.change(screen.getByLabelText('Kind'), {
      target: { value: 'FEE_COLLECTION_BEHIND' },
    });
    tab('Open');
    await until(shows(OPEN_TEXT));
    const reads = (await suite.server.requests('SchoolAlerts')).map((r) => r.variables);
    expect(reads.at(-1)).toEqual({
      status: ['OPEN', 'ACKNOWLEDGED'],
      rule: 'FEE_COLLECTION_BEHIND',
    });
  });

  it('explains an opened alert and leads an administrator to its records', async () => {
    const seeded = await school([RICH, alert('Other', 'OPEN')]);
    open(seeded.school.token);
    await until(shows(RICH.title));
    expect(
      within(card(RICH.title)).getByText('Class attendance falling · first seen 02 Mar 2026'),
    ).toBeTruthy();
    toggle(RICH.title);
    const body = within(card(RICH.title));
    expect(body.getByText('Last two weeks')).toBeTruthy();
    expect(body.getByText('93%')).toBeTruthy();
    expect(body.getByRole('columnheader', { name: 'Rate' })).toBeTruthy();
    expect(body.getByText(/From: the register/)).toBeTruthy();
    expect(body.getByText('Registers of two days are missing.')).toBeTruthy();
    expect(body.getByText('February 2026, issue 1: Attendance')).toBeTruthy();
    expect(body.getByRole('link', { name: 'Open report' }).getAttribute('href')).toBe(
      '/admin/reports/health?year=2026&month=2',
    );
    expect(body.getAllByRole('link', { name: 'Open' }).map((l) => l.getAttribute('href'))).toEqual([
      `/admin/classes/${SECTION}`,
      '/admin/finance',
    ]);
    expect(body.getByText('Note from Administrator: Asked the form tutor')).toBeTruthy();
    // One alert open at a time.
    toggle('Other');
    expect(screen.queryByText('Last two weeks')).toBeNull();
  });

  it("a delegated screen's alert leads to the report beside it, and nowhere else", async () => {
    const seeded = await school([RICH], [['VIEW_REPORTS']]);
    open(seeded.teachers[0].token, { role: 'teacher', path: '/teacher/admin/alerts' });
    await until(shows(RICH.title));
    toggle(RICH.title);
    const body = within(card(RICH.title));
    expect(body.getByRole('link', { name: 'Open report' }).getAttribute('href')).toBe(
      '/teacher/admin/health-report?year=2026&month=2',
    );
    expect(body.queryByRole('link', { name: 'Open' })).toBeNull();
    expect(body.getByText('Talk to the class teacher')).toBeTruthy();
  });

  it('marks as seen, dismisses with a trimmed note and reopens, reading the list after each', async () => {
    const seeded = await school([alert('Open one', 'OPEN'), alert('Dismissed one', 'DISMISSED')]);
    const channel = open(seeded.school.token);
    await until(shows('Open one'));
    toggle('Open one');
    fireEvent.click(within(card('Open one')).getByRole('button', { name: 'Mark as seen' }));
    await until(() => channel.messages.includes('success: Marked as seen.'));
    await until(() => within(card('Open one')).queryByText('Seen') !== null);

    fireEvent.click(within(card('Open one')).getByRole('button', { name: 'Dismiss' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Dismiss this alert?' }));
    expect(
      dialog.getByText(
        '"Open one" will be hidden for the rest of the term. It comes back only if it gets more serious.',
      ),
    ).toBeTruthy();
    fireEvent.change(dialog.getByLabelText(/Why \(optional\)/), { target: { value: '  known  ' } });
    fireEvent.click(dialog.getByRole('button', { name: 'Dismiss' }));
    await until(() => channel.messages.includes('success: Dismissed.'));
    await until(shows(OPEN_TEXT));
    expect(screen.queryByRole('dialog')).toBeNull();
    const [sent] = await suite.server.requests('DismissSchoolAlert');
    expect(sent.variables).toEqual({ id: seeded.records.school_alerts[0], note: 'known' });

    tab('Dismissed');
    await until(shows('Open one'));
    toggle('Dismissed one');
    fireEvent.click(within(card('Dismissed one')).getByRole('button', { name: 'Reopen' }));
    await until(() => channel.messages.includes('success: Reopened.'));
    await until(() => screen.queryByText('Dismissed one') === null);
  });

  it('"Check now" is for the administrator: the server checks the records and the list shows what it found', async () => {
    // A Mathematics test two thirds into the term with no scores yet for two of three students.
    const day = 86_400_000;
    const ago = (n: number) => new Date(Date.now() - n * day).toISOString();
    const [session, term, cls, maths, test1] = ['5e', '7e', 'c1', 'b1', 'ca'].map(
      (p) => `${p}${'0'.repeat(21)}1`,
    );
    const students = [1, 2, 3].map((n) => `5d${'0'.repeat(21)}${n}`);
    const seeded = await suite.server.seed({
      school: {
        email: 'admin@school.test',
        password: 'adminpass',
        name: 'Hill Top School',
        session,
      },
      teachers: [
        {
          email: 't0@school.test',
          firstName: 'Ada',
          lastName: 'Obi0',
          permissions: ['VIEW_REPORTS'],
        },
      ],
      records: {
        sessions: [{ id: session, year: 2026, terms: [term], currentTerm: 0 }],
        terms: [{ id: term, name: 'Second Term', session, start: ago(70), end: ago(-20) }],
        cass: [{ id: test1, name: 'Test 1', percentage: 40, term }],
        classes: [{ id: cls, name: 'JSS 1', classNum: 0, sections: [SECTION] }],
        class_sections: [{ id: SECTION, class: cls, section: 'A' }],
        subjects: [{ id: maths, name: 'Mathematics' }],
        students: students.map((id, i) => ({
          id,
          firstName: ['Efe', 'Bola', 'Dapo'][i],
          lastName: 'Okon',
          class: SECTION,
        })),
        grade_records: [
          {
            student: students[0],
            subject: maths,
            term,
            cass: test1,
            cassStatus: 'SCORED',
            percentage: 70,
          },
        ],
      },
    });
    await suite.server.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        subject_assignments: [{ teacher: seeded.teachers[0].id, subject: maths, classes: [0] }],
      },
    });
    const title = 'Mathematics Test 1 scores not entered for JSS 1';
    const channel = open(seeded.school.token);
    await until(shows(OPEN_TEXT));
    expect(screen.queryByText(/Last checked/)).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Check now' }));
    await until(() => channel.messages.includes('success: Checked. The list is up to date.'));
    await until(shows(title));
    expect(screen.getByText('2 of 3 students have no score', { exact: false })).toBeTruthy();
    expect(screen.getByText(/Last checked/)).toBeTruthy();
    expect((await suite.server.requests('SchoolAlerts')).length).toBe(2);
    cleanup();
    open(seeded.teachers[0].token, { role: 'teacher', path: '/teacher/admin/alerts' });
    await until(shows(title));
    expect(screen.getByText(/Last checked/)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Check now' })).toBeNull();
  });

  it('"Check now" that fails says so and leaves the list as it was', async () => {
    const seeded = await school([alert('Open one', 'OPEN')]);
    await suite.server.control('POST', '/fail', {
      operation: 'RunSchoolAlertsNow',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The check could not be run. The list is as it was; try again.',
    });
    const channel = open(seeded.school.token);
    await until(shows('Open one'));
    fireEvent.click(screen.getByRole('button', { name: 'Check now' }));
    await until(() =>
      channel.messages.includes(
        'error: The check could not be run. The list is as it was; try again.',
      ),
    );
    expect(channel.messages).not.toContain('success: Checked. The list is up to date.');
    expect(screen.queryByText(/Last checked/)).toBeNull();
    expect((screen.getByRole('button', { name: 'Check now' }) as HTMLButtonElement).disabled).toBe(
      false,
    );
  });

  it("shows the server's message when the list or an action fails, and changes nothing", async () => {
    const seeded = await school([alert('Open one', 'OPEN')]);
    await suite.server.control('POST', '/fail', {
      operation: 'SchoolAlerts',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The alerts could not be read.',
    });
    let channel = open(seeded.school.token);
    await until(shows('The alerts could not be read.'));
    cleanup();
    channel = open(seeded.school.token);
    await until(shows('Open one'));
    await suite.server.control('POST', '/fail', {
      operation: 'AcknowledgeSchoolAlert',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The school server is busy.',
    });
    toggle('Open one');
    fireEvent.click(within(card('Open one')).getByRole('button', { name: 'Mark as seen' }));
    await until(() => channel.messages.includes('error: The school server is busy.'));
    expect(within(card('Open one')).queryByText('Seen')).toBeNull();
    const button = within(card('Open one')).getByRole('button', { name: 'Mark as seen' });
    expect((button as HTMLButtonElement).disabled).toBe(false);
  });
});
