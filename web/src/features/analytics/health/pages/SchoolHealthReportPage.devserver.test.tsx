// @vitest-environment page
// The report pages against the devserver on this computer's database: the administrator's month
// view with its kept copies and "now", and the staff screen by what the server lets each see.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { useLocation, useNavigate } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { DB } from '@/db';
import { keepHealthReports } from '@/ui/healthReport/keptHealthReports';
import { lastMonth, monthTitle, stepMonth, thisMonth, type YearMonth } from '../healthReportFormat';
import { ALERT, storedAction, storedReport, teachers } from '../testReports';
import { SchoolHealthReportPage } from './SchoolHealthReportPage';

const suite = pageServerSuite();

const NOW = thisMonth();
const LAST = lastMonth();
const EARLIER = stepMonth(NOW, -2);

async function school(
  reports: Record<string, unknown>[],
  actions: Record<string, unknown>[] = [],
  adaMay: string[] = [],
) {
  const seeded = await suite.server.seed({
    teachers: teachers({ ada: adaMay, bo: ['VIEW_REPORTS'] }),
    records: {
      school_health_reports: reports,
      health_report_actions: actions,
      // The early warning the daily check raised this month, behind the attendance issue.
      school_alerts: [
        {
          id: ALERT,
          rule: 'CLASS_ATTENDANCE_DECLINE',
          key: 'CLASS_ATTENDANCE_DECLINE:jss1',
          title: 'JSS 1 attendance below 85%',
          severity: 'HIGH',
          status: 'ACKNOWLEDGED',
          firstDetectedAt: new Date(NOW.year, NOW.month - 1, 1, 9).toISOString(),
          resolvedAt: null,
        },
      ],
    },
  });
  return {
    admin: seeded.school.token,
    ada: seeded.teachers[0].token,
    bo: seeded.teachers[1].token,
    schoolId: seeded.school.id,
  };
}

const report = (m: YearMonth, over: Record<string, unknown> = {}) =>
  storedReport(m.year, m.month, over);
/** A report as this computer keeps it: the server's answer, with its format version. */
const kept = (m: YearMonth, over: Record<string, unknown> = {}) => ({
  ...report(m, over),
  version: 2,
});
const address = (m: YearMonth) => `/admin/reports/health?year=${m.year}&month=${m.month}`;
/** A link from elsewhere in the window, as an alert's "Open report" is. */
function Jump({ to }: { to: string }) {
  const navigate = useNavigate();
  const { search } = useLocation();
  return (
    <button type="button" onClick={() => navigate(to)}>
      jump from {search}
    </button>
  );
}

const nav = () => screen.getByRole('navigation', { name: 'History' });
const button = (name: string) => screen.getByRole<HTMLButtonElement>('button', { name });
const OFFLINE =
  'You’re offline — showing the last synced data for months you’ve already viewed. Some months may not be available yet.';

describe("the administrator's health report", { timeout: 120_000 }, () => {
  it('starts on this month, steps back through the history, and follows the address', async () => {
    const { admin } = await school([report(NOW), report(LAST, { issues: [] }), report(EARLIER)]);
    mountServerPage(suite, admin, <SchoolHealthReportPage />, { path: '/admin/reports/health' });
    await until(shows(`${monthTitle(NOW)} — so far, updates live`));
    await until(shows('Attendance is slipping'));
    // The alerts behind an issue come with the one month's read.
    expect(screen.getByRole('button', { name: /JSS 1 attendance below 85%/ })).toBeTruthy();
    expect(button('Next month').disabled).toBe(true);
    expect(button('Generate & email last month now')).toBeTruthy();
    await until(() => within(nav()).queryByText(monthTitle(EARLIER)) !== null);
    expect(
      within(nav())
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual([`${monthTitle(NOW)} (current)`, monthTitle(LAST), monthTitle(EARLIER)]);
    expect(screen.getByText('Students at risk (47 students)')).toBeTruthy();
    expect(screen.getByText('Staff sign-ins by person (3 late of 15)')).toBeTruthy();

    fireEvent.click(button('Previous month'));
    await until(shows(`${monthTitle(LAST)} — finalized snapshot`));
    await until(shows('Nothing in this month’s records crossed the line for an action.'));
    expect(screen.queryByRole('button', { name: 'Generate & email last month now' })).toBeNull();
    expect(button('Next month').disabled).toBe(false);
    fireEvent.click(within(nav()).getByText(monthTitle(EARLIER)));
    await until(shows(`${monthTitle(EARLIER)} — finalized snapshot`));
    expect(within(nav()).getByText(monthTitle(EARLIER)).getAttribute('aria-current')).toBe('true');
  });

  it('moves to the month a later link names, and ignores one it does not allow', async () => {
    const { admin } = await school([report(EARLIER)]);
    mountServerPage(
      suite,
      admin,
      <>
        <Jump to={address(EARLIER)} />
        <SchoolHealthReportPage />
      </>,
      { path: address(LAST) },
    );
    await until(shows(`${monthTitle(LAST)} — finalized snapshot`));
    fireEvent.click(screen.getByRole('button', { name: /^jump/ }));
    await until(shows(`${monthTitle(EARLIER)} — finalized snapshot`));
    await until(shows('Attendance is slipping'));
    cleanup();

    mountServerPage(
      suite,
      admin,
      <>
        <Jump to="/admin/reports/health?year=1999&month=1" />
        <SchoolHealthReportPage />
      </>,
      { path: address(EARLIER) },
    );
    await until(shows('Attendance is slipping'));
    fireEvent.click(screen.getByRole('button', { name: /^jump/ }));
    await until(shows('jump from ?year=1999&month=1'));
    expect(screen.getByText(`${monthTitle(EARLIER)} — finalized snapshot`)).toBeTruthy();
    expect(await suite.server.requests('GetSchoolHealthReport')).toHaveLength(3);
  });

  // This month is never final, so the server works it out from the records (none here).
  const PROVISIONAL =
    'This month is not final yet. The figures still change, and actions are set when the report is made on the school’s report day.';
  it.each([
    ['an earlier month', address(EARLIER), EARLIER, 'No data for this month yet.'],
    ['a month still to come', address(stepMonth(NOW, 1)), NOW, PROVISIONAL],
    ['a year before 2000', '/admin/reports/health?year=1999&month=12', NOW, PROVISIONAL],
  ])('opens %s from the address as the page allows', async (_what, path, expected, text) => {
    const { admin } = await school([]);
    mountServerPage(suite, admin, <SchoolHealthReportPage />, { path });
    await until(shows(monthTitle(expected)));
    await until(shows(text));
    const [asked] = await suite.server.requests('GetSchoolHealthReport');
    expect(asked.variables).toEqual(expected);
  });

  it('shows the kept copy offline, and says when nothing is kept', async () => {
    const { admin } = await school([]);
    await keepHealthReports(DB, [kept(LAST), kept(EARLIER, { issues: [] })]);
    mountServerPage(suite, admin, <SchoolHealthReportPage />, {
      path: address(LAST),
      online: false,
    });
    await until(shows(OFFLINE));
    await until(shows('Attendance is slipping'));
    expect(screen.queryByRole('tab', { name: 'Actions' })).toBeNull();
    expect(button('Download PDF').disabled).toBe(true);
    await until(() => within(nav()).queryByText(monthTitle(EARLIER)) !== null);

    fireEvent.click(button('Next month'));
    await until(shows('No cached data for this month yet — connect to the internet to load it.'));
    expect(button('Generate & email last month now').disabled).toBe(true);
    expect(button('Generate & email last month now').title).toBe('Needs a connection');
  });

  it("says so when the server cannot refresh a kept month, and shows the first format's headline", async () => {
    const { admin } = await school([
      report(EARLIER, {
        reportVersion: undefined,
        indicators: undefined,
        attendanceTrend: { currentRate: 90, delta: 2.5 },
        academicTrend: { currentAverage: 55, delta: -1 },
        disciplinaryTrend: { currentCount: 4, delta: 0 },
        staffPunctuality: { onTimeRate: 80, lateCount: 0, totalRecords: 0, byStaff: [] },
      }),
    ]);
    await keepHealthReports(DB, [kept(LAST)]);
    await suite.server.control('POST', '/fail', {
      operation: 'GetSchoolHealthReport',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'The server is busy.',
    });
    mountServerPage(suite, admin, <SchoolHealthReportPage />, { path: address(LAST) });
    await until(shows('Couldn’t refresh this report — showing the last synced data instead.'));
    expect(screen.getByText('Attendance is slipping')).toBeTruthy();
    // A kept copy is read only: its actions cannot be worked on from here.
    expect(screen.queryByRole('tab', { name: 'Actions' })).toBeNull();

    fireEvent.click(button('Previous month'));
    await until(shows('Headline metrics'));
    const card = (label: string) => screen.getByText(label).parentElement as HTMLElement;
    expect(within(card('Attendance rate')).getByText('90%')).toBeTruthy();
    expect(within(card('Attendance rate')).getByText('▲ 2.5% vs last month')).toBeTruthy();
    expect(within(card('Academic average')).getByText('▼ 1% vs last month')).toBeTruthy();
    expect(within(card('Disciplinary incidents')).getByText('— 0 vs last month')).toBeTruthy();
    expect(within(card('Students at risk (High/Med)')).getByText('7 / 47')).toBeTruthy();
    expect(within(card('Transport utilization')).getByText('0%')).toBeTruthy();
    expect(screen.getByText('High: 2')).toBeTruthy();
    expect(screen.getByText('Staff punctuality (0 late / 0 records)')).toBeTruthy();
    expect(screen.getByText('No staff attendance records this month.')).toBeTruthy();
  });

  it("makes and e-mails last month's report now, and says when that fails", async () => {
    const { admin } = await school([]);
    await suite.server.control('POST', '/fail', {
      operation: 'TriggerSchoolHealthReportNow',
      code: 'INTERNAL_SERVER_ERROR',
      message: 'Mail is down.',
    });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const channel = mountServerPage(suite, admin, <SchoolHealthReportPage />);
    await until(shows(`${monthTitle(NOW)} — so far, updates live`));
    fireEvent.click(button('Generate & email last month now'));
    await until(() => channel.messages.includes('error: Mail is down.'));
    expect(logged).toHaveBeenCalledWith('triggerNow error:', expect.any(Error));
    logged.mockRestore();
    fireEvent.click(button('Generate & email last month now'));
    await until(() =>
      channel.messages.includes("success: Last month's report has been generated and emailed."),
    );
    // The new month joins the history at once.
    await until(() => within(nav()).queryByText(monthTitle(LAST)) !== null);
    expect(await suite.server.requests('TriggerSchoolHealthReportNow')).toHaveLength(2);
  });

  it('shows last month as the server made it from the registers, with its action to work', async () => {
    const { admin, schoolId } = await school([]);
    // Last month's registers: two of four students present on the one day taken.
    const students = [1, 2, 3, 4].map((n) => `5d00000000000000000000${String(n).padStart(2, '0')}`);
    const date = `${LAST.year}-${String(LAST.month).padStart(2, '0')}-10`;
    await suite.server.seed({
      school: undefined,
      schoolId,
      records: {
        students: students.map((id, i) => ({ id, firstName: `Pupil${i}`, lastName: 'Okon' })),
        attendance: students.map((student, i) => ({
          student,
          date,
          status: i < 2 ? 'PRESENT' : 'ABSENT',
        })),
      },
    });
    const channel = mountServerPage(suite, admin, <SchoolHealthReportPage />);
    await until(shows(`${monthTitle(NOW)} — so far, updates live`));
    fireEvent.click(button('Generate & email last month now'));
    await until(() =>
      channel.messages.includes("success: Last month's report has been generated and emailed."),
    );
    fireEvent.click(button('Previous month'));
    await until(shows(`${monthTitle(LAST)} — finalized snapshot`));
    await until(shows('What needs attention'));
    await until(shows('Student attendance was below 90%'));
    await until(shows('Follow up the classes with the most absences with their class teachers'));
    await until(shows('Given to Admin. Due '));

    fireEvent.click(screen.getByRole('tab', { name: 'Actions' }));
    await until(() => screen.queryByRole('button', { name: 'Mark done' }) !== null);
    fireEvent.click(button('Mark done'));
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Mark done' }));
    await until(() => channel.messages.includes('success: Marked done'));
  });

  it('says the history is loading on its first read only', async () => {
    const { admin } = await school([]);
    await suite.server.control('POST', '/fail', {
      operation: 'GetSchoolHealthReportHistory',
      hang: true,
    });
    mountServerPage(suite, admin, <SchoolHealthReportPage />);
    await until(
      async () => (await suite.server.requests('GetSchoolHealthReportHistory')).length === 1,
    );
    await until(() => within(nav()).queryByText('Loading…') !== null);
    cleanup();

    const channel = mountServerPage(suite, admin, <SchoolHealthReportPage />);
    await until(
      async () => (await suite.server.requests('GetSchoolHealthReportHistory')).length === 2,
    );
    await until(() => within(nav()).queryByText('Loading…') === null);
    // The next read, after making last month's report, is held unanswered by the server.
    await suite.server.control('POST', '/fail', {
      operation: 'GetSchoolHealthReportHistory',
      hang: true,
    });
    fireEvent.click(button('Generate & email last month now'));
    await until(
      async () => (await suite.server.requests('GetSchoolHealthReportHistory')).length === 3,
    );
    await until(() => screen.queryByText('Sending…') !== null);
    expect(within(nav()).queryByText('Loading…')).toBeNull();
    expect(channel.messages).toEqual([]);
  });
});

describe("the staff's health report screen", { timeout: 120_000 }, () => {
  it('shows a reader last month first, steps by month, and counts their open actions', async () => {
    const { bo } = await school(
      [
        report(LAST),
        report(EARLIER, { reportVersion: 1 }),
        report(NOW, { provisional: true, issues: [] }),
      ],
      [storedAction(LAST.year, LAST.month, { ownerId: 'b0000000000000000000000b' })],
    );
    mountServerPage(suite, bo, <SchoolHealthReportPage role="teacher" />, {
      path: '/teacher/admin/health-report',
    });
    await until(shows('Given to me (1)'));
    expect(screen.getByRole('tab', { name: 'Report' }).getAttribute('aria-selected')).toBe('true');
    await until(shows(monthTitle(LAST)));
    await until(shows('Attendance is slipping'));
    await until(shows('Given to Bo Ike. Due 20 May 2999.'));

    fireEvent.click(button('‹ Earlier'));
    await until(shows('This month’s report was made before indicators and actions were added.'));
    fireEvent.click(button('Later ›'));
    fireEvent.click(button('Later ›'));
    await until(shows('This month is not final yet.'));
    expect(button('Later ›').disabled).toBe(true);

    fireEvent.click(screen.getByRole('tab', { name: 'Given to me (1)' }));
    await until(shows('Ring the parents of absent pupils'));
    fireEvent.click(button('Mark done'));
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Mark done' }));
    await until(() => screen.queryByRole('tab', { name: 'Given to me' }) !== null);
    expect(await suite.server.requests('MyHealthReportAccess')).toHaveLength(2);
  });

  it('gives someone who keeps the finances the report too, without an open-action count', async () => {
    const { ada } = await school([report(LAST)], [], ['MANAGE_FINANCES']);
    mountServerPage(suite, ada, <SchoolHealthReportPage role="staff" />);
    await until(shows('Attendance is slipping'));
    const screenTabs = within(screen.getAllByRole('tablist')[0]).getAllByRole('tab');
    expect(screenTabs.map((t) => t.textContent)).toEqual(['Report', 'Given to me']);
  });

  it('shows someone who may not read reports only the actions given to them', async () => {
    const { ada } = await school([report(LAST)], [storedAction(LAST.year, LAST.month)]);
    mountServerPage(suite, ada, <SchoolHealthReportPage role="staff" />);
    await until(shows('Ring the parents of absent pupils'));
    expect(screen.queryByRole('tab')).toBeNull();
    expect(screen.getByText('School Health Report')).toBeTruthy();
    expect(await suite.server.requests('GetSchoolHealthReport')).toHaveLength(0);
  });
});
