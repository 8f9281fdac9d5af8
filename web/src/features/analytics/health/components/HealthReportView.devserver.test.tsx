// @vitest-environment page
// One report and its actions against the devserver: what the summary and indicators say, who
// may close, change or reopen an action, and what each change sends.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { Route, Routes, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it } from 'vitest';
import { catchDownloads } from '@test/support/caughtDownloads';
import { devserverSuite } from '@test/support/devserverSuite';
import { readPdfText } from '@test/support/pdfText';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import type { HealthReportData } from '../healthReportTypes';
import { ALERT, BO, storedAction, storedReport, teachers } from '../testReports';
import { HealthReportActionsTable } from './HealthReportActionsTable';
import { HealthReportView } from './HealthReportView';

// The downloads tray is the way out of the page: what reaches it is what the user would save.
const queued = catchDownloads();

const suite = devserverSuite();
afterEach(() => cleanup());

async function school(actions: Record<string, unknown>[], permissions = {}) {
  const seeded = await suite.server.seed({
    teachers: teachers(permissions),
    records: {
      health_report_actions: actions,
      school_health_reports: [storedReport(2026, 4)],
    },
  });
  return {
    admin: seeded.school.token,
    ada: seeded.teachers[0].token,
    bo: seeded.teachers[1].token,
    actions: seeded.records.health_report_actions,
  };
}

/** The report as the server answers it, from the month the seed keeps. */
const reportOf = (over: Record<string, unknown> = {}) =>
  ({ ...storedReport(2026, 4, over), version: 2 }) as unknown as HealthReportData;

function Where() {
  const at = useLocation();
  return <p>at {at.pathname + at.search}</p>;
}

const rowOf = (title: string) => screen.getByText(title).closest('tr') as HTMLElement;
const button = (scope: HTMLElement, name: string) =>
  within(scope).getByRole('button', { name }) as HTMLButtonElement;

describe('health report view', { timeout: 120_000 }, () => {
  it('shows the issues with their actions, the follow-up and the indicators of a final report', async () => {
    const { admin } = await school([storedAction(2026, 4, { carriedMonths: 1 })]);
    mountServerPage(
      suite,
      admin,
      <Routes>
        <Route path="/admin/reports/health" element={<HealthReportView report={reportOf()} />} />
        <Route path="/admin/reports/alerts" element={<Where />} />
      </Routes>,
      { path: '/admin/reports/health' },
    );
    expect(screen.getByRole('tab', { name: 'Actions' })).toBeTruthy();
    expect(screen.getByText('What needs attention')).toBeTruthy();
    expect(screen.getByText('Attendance is slipping')).toBeTruthy();
    expect(screen.getByText('Records')).toBeTruthy();
    expect(screen.getByText('Mondays are the lowest')).toBeTruthy();
    // Until the month's actions arrive the suggested action stands in.
    await until(shows('Ring the parents of absent pupils'));
    expect(
      screen.getByText(
        'Given to Ada Obi. Due 20 May 2999. Carried forward from an earlier report. Aim by the next report: 92% (now 88%).',
      ),
    ).toBeTruthy();
    const followUp = rowOf('Chase unpaid fees');
    for (const text of ['Given to Bo Ike', 'Done', 'Note: Letters sent', 'Better', 'Aim reached'])
      expect(within(followUp).getByText(text)).toBeTruthy();
    expect(screen.queryByText('This month is not final yet.', { exact: false })).toBeNull();

    fireEvent.click(screen.getByRole('tab', { name: 'Indicators' }));
    const attendance = rowOf('Student attendance');
    expect(within(attendance).getByText('JSS 1: 1,200 · JSS 2: 80')).toBeTruthy();
    expect(within(attendance).getByText('Month before: 91%')).toBeTruthy();
    expect(within(attendance).getByText('▼ 3% worse')).toBeTruthy();
    expect(within(attendance).getByText('Complete')).toBeTruthy();
    const fees = rowOf('Fees owed');
    expect(within(fees).getByText('₦1,250,000')).toBeTruthy();
    expect(within(fees).getByText('JSS 1: ₦500,000')).toBeTruthy();
    expect(within(fees).getByText('No earlier month')).toBeTruthy();
    expect(within(fees).getByText('Thin')).toBeTruthy();
    expect(within(fees).getByText('Few payments recorded.')).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'Fees' })).toBeTruthy();
    expect(screen.getByText('Two classes had no register on three days.')).toBeTruthy();

    fireEvent.click(screen.getByRole('tab', { name: 'Summary' }));
    const alert = screen.getByRole('button', { name: /JSS 1 attendance below 85%/ });
    expect(within(alert).getByText('Serious')).toBeTruthy();
    expect(within(alert).getByText('Seen · first seen 10 Apr 2026')).toBeTruthy();
    fireEvent.click(alert);
    await until(shows(`at /admin/reports/alerts?alert=${ALERT}`));
    const asked = await suite.server.requests('HealthReportActions');
    expect(asked.map((r) => r.variables)).toEqual([{ year: 2026, month: 4 }]);
  });

  it('offers no actions on a provisional report and asks for none', async () => {
    const { admin } = await school([storedAction(2026, 4)]);
    mountServerPage(
      suite,
      admin,
      <HealthReportView report={reportOf({ provisional: true, issues: [] })} />,
    );
    expect(screen.queryByRole('tab', { name: 'Actions' })).toBeNull();
    expect(
      screen.getByText(
        'This month is not final yet. The figures still change, and actions are set when the report is made on the school’s report day.',
      ),
    ).toBeTruthy();
    expect(
      screen.getByText(
        'Nothing in this month’s records crossed the line for an action. The Indicators tab shows where each figure stands.',
      ),
    ).toBeTruthy();
    cleanup();

    mountServerPage(suite, admin, <HealthReportView report={reportOf({ provisional: true })} />);
    expect(screen.getByText('Call the parents of pupils absent three days running')).toBeTruthy();
    expect(
      screen.getByText(
        "The action is set when the month's report is final. Aim by the next report: 92% (now 88%).",
      ),
    ).toBeTruthy();
    cleanup();

    // Offline, a final report shows neither the tab nor the PDF button at work.
    mountServerPage(suite, admin, <HealthReportView report={reportOf()} online={false} />);
    expect(screen.queryByRole('tab', { name: 'Actions' })).toBeNull();
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'Download PDF' }).disabled).toBe(
      true,
    );
    expect(await suite.server.requests('HealthReportActions')).toHaveLength(0);
  });
});

describe('health report PDF', { timeout: 120_000 }, () => {
  it("saves the server's PDF under its file name, and shows a refusal", async () => {
    const { admin } = await school([]);
    const channel = mountServerPage(suite, admin, <HealthReportView report={reportOf()} />);
    fireEvent.click(screen.getByRole('button', { name: 'Download PDF' }));
    await until(() => queued.length === 1);
    expect(queued[0]).toMatchObject({ kind: 'blob', fileName: 'school-health-report-2026-04.pdf' });
    const { pages } = await readPdfText(queued[0].blob as Blob);
    expect(pages[0].text).toContain('1. Attendance is slipping');
    await until(() => screen.queryByRole('button', { name: 'Download PDF' }) !== null);
    cleanup();

    expect(channel.messages).toEqual([]);

    // A month the server keeps no report of: its message, and nothing saved.
    const refused = mountServerPage(
      suite,
      admin,
      <HealthReportView report={reportOf({ month: 2 })} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Download PDF' }));
    await until(() => refused.messages.includes('error: No report for this month.'));
    expect(queued).toHaveLength(1);
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'Download PDF' }).disabled).toBe(
      false,
    );
  });
});

describe('health report actions', { timeout: 120_000 }, () => {
  it('marks done without a note, refuses to drop without a reason, and reopens', async () => {
    const { admin } = await school([storedAction(2026, 4)]);
    const channel = mountServerPage(
      suite,
      admin,
      <HealthReportActionsTable year={2026} month={4} />,
    );
    await until(shows('Ring the parents of absent pupils'));
    const row = rowOf('Ring the parents of absent pupils');
    expect(within(row).getByText('Attendance fell to 88%.')).toBeTruthy();
    expect(within(row).getByText('Open')).toBeTruthy();
    expect(within(row).queryByRole('button', { name: 'Reopen' })).toBeNull();

    fireEvent.click(button(row, 'Drop'));
    let dialog = screen.getByRole('dialog', { name: 'Drop this action' });
    const reason = within(dialog).getByLabelText(/^Why it is being dropped/);
    expect(button(dialog, 'Drop it').disabled).toBe(true);
    fireEvent.change(reason, { target: { value: '   ' } });
    expect(button(dialog, 'Drop it').disabled).toBe(true);
    fireEvent.change(reason, { target: { value: 'Parents already called' } });
    expect(button(dialog, 'Drop it').disabled).toBe(false);
    fireEvent.click(button(dialog, 'Cancel'));
    expect(screen.queryByRole('dialog')).toBeNull();

    fireEvent.click(button(row, 'Mark done'));
    dialog = screen.getByRole('dialog', { name: 'Mark as done' });
    expect(
      within(dialog).getByText("Next month's report prints this beside the number."),
    ).toBeTruthy();
    fireEvent.click(button(dialog, 'Mark done'));
    await until(() => channel.messages.includes('success: Marked done'));
    await until(() => screen.queryByRole('dialog') === null);
    const [closed] = await suite.server.requests('CloseHealthReportAction');
    expect(closed.variables).toMatchObject({ status: 'DONE', outcome: '' });
    await until(
      () => within(rowOf('Ring the parents of absent pupils')).queryByText('Done') !== null,
    );
    expect(await suite.server.requests('HealthReportActions')).toHaveLength(2);

    fireEvent.click(button(rowOf('Ring the parents of absent pupils'), 'Reopen'));
    await until(() => channel.messages.includes('success: Reopened'));
    await until(
      () => within(rowOf('Ring the parents of absent pupils')).queryByText('Open') !== null,
    );
  });

  it('drops with the reason, and keeps the dialog open when the server refuses', async () => {
    const { admin } = await school([storedAction(2026, 4)]);
    const channel = mountServerPage(
      suite,
      admin,
      <HealthReportActionsTable year={2026} month={4} />,
    );
    await until(shows('Ring the parents of absent pupils'));
    await suite.server.control('POST', '/fail', {
      operation: 'CloseHealthReportAction',
      code: 'BAD_USER_INPUT',
      message: 'This action is already closed.',
    });
    fireEvent.click(button(rowOf('Ring the parents of absent pupils'), 'Drop'));
    const dialog = screen.getByRole('dialog', { name: 'Drop this action' });
    fireEvent.change(within(dialog).getByLabelText(/^Why it is being dropped/), {
      target: { value: '  Parents already called  ' },
    });
    fireEvent.click(button(dialog, 'Drop it'));
    await until(() => channel.messages.includes('error: This action is already closed.'));
    expect(screen.getByRole('dialog', { name: 'Drop this action' })).toBeTruthy();
    fireEvent.click(button(dialog, 'Drop it'));
    await until(() => channel.messages.includes('success: Action dropped'));
    const sent = await suite.server.requests('CloseHealthReportAction');
    expect(sent.at(-1)!.variables).toMatchObject({
      status: 'DROPPED',
      outcome: 'Parents already called',
    });
    await until(
      () => within(rowOf('Ring the parents of absent pupils')).queryByText('Dropped') !== null,
    );
    expect(
      within(rowOf('Ring the parents of absent pupils')).getByText('Note: Parents already called'),
    ).toBeTruthy();
  });

  it('sends the due date only when it was changed', async () => {
    const { admin } = await school([storedAction(2026, 4)]);
    const channel = mountServerPage(
      suite,
      admin,
      <HealthReportActionsTable year={2026} month={4} />,
    );
    await until(shows('Ring the parents of absent pupils'));
    fireEvent.click(button(rowOf('Ring the parents of absent pupils'), 'Change'));
    let dialog = screen.getByRole('dialog', { name: 'Change this action' });
    expect(within(dialog).getByText('About: Attendance fell to 88%.')).toBeTruthy();
    const who = within(dialog).getByLabelText('Who will do it') as HTMLSelectElement;
    await until(() => within(who).queryByRole('option', { name: 'Bo Ike' }) !== null);
    expect((within(dialog).getByLabelText('Due') as HTMLInputElement).value).toBe('20/05/2999');
    fireEvent.change(who, { target: { value: BO } });
    fireEvent.click(button(dialog, 'Save'));
    await until(() => channel.messages.includes('success: Action updated'));
    const [ownerOnly] = await suite.server.requests('SaveHealthReportAction');
    expect(ownerOnly.variables).toEqual({
      input: { id: expect.any(String), title: 'Ring the parents of absent pupils', ownerId: BO },
    });
    await until(
      () => within(rowOf('Ring the parents of absent pupils')).queryByText('Bo Ike') !== null,
    );

    fireEvent.click(button(rowOf('Ring the parents of absent pupils'), 'Change'));
    dialog = screen.getByRole('dialog', { name: 'Change this action' });
    const title = within(dialog).getByLabelText('What is to be done');
    fireEvent.change(title, { target: { value: '   ' } });
    expect(button(dialog, 'Save').disabled).toBe(true);
    fireEvent.change(title, { target: { value: 'Ring home' } });
    fireEvent.change(within(dialog).getByLabelText('Due'), { target: { value: '' } });
    expect(button(dialog, 'Save').disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText('Due'), { target: { value: '2999-06-30' } });
    fireEvent.click(button(dialog, 'Save'));
    await until(async () => (await suite.server.requests('SaveHealthReportAction')).length === 2);
    const moved = (await suite.server.requests('SaveHealthReportAction'))[1];
    expect(moved.variables).toMatchObject({
      input: { title: 'Ring home', ownerId: BO, dueAt: '2999-06-30T12:00:00.000Z' },
    });
    await until(shows('30 Jun 2999'));
  });

  it('saves an action that has no owner with only what is to be done and its date', async () => {
    const { admin } = await school([storedAction(2026, 4, { ownerId: null, ownerName: null })]);
    const channel = mountServerPage(
      suite,
      admin,
      <HealthReportActionsTable year={2026} month={4} />,
    );
    await until(shows('Ring the parents of absent pupils'));
    fireEvent.click(button(rowOf('Ring the parents of absent pupils'), 'Change'));
    const dialog = screen.getByRole('dialog', { name: 'Change this action' });
    const who = within(dialog).getByLabelText('Who will do it') as HTMLSelectElement;
    await until(() => within(who).queryByRole('option', { name: 'Bo Ike' }) !== null);
    expect(who.value).toBe('');
    fireEvent.change(within(dialog).getByLabelText('What is to be done'), {
      target: { value: 'Ring home' },
    });
    fireEvent.click(button(dialog, 'Save'));
    await until(() => channel.messages.includes('success: Action updated'));
    const [sent] = await suite.server.requests('SaveHealthReportAction');
    expect(sent.variables).toEqual({
      input: { id: expect.any(String), title: 'Ring home', ownerId: null },
    });
    await until(shows('Ring home'));
  });

  it("lists a person's own actions with only what the server lets them do", async () => {
    const { ada } = await school([
      storedAction(2026, 4),
      storedAction(2026, 3, {
        title: 'Check the late register',
        status: 'DONE',
        dueAt: '2020-01-01T12:00:00.000Z',
        resultVerdict: 'WORSE',
        carriedMonths: 2,
      }),
      storedAction(2026, 4, { title: 'Given to Bo', ownerId: BO, ownerName: 'Bo Ike' }),
    ]);
    mountServerPage(suite, ada, <HealthReportActionsTable mine />);
    await until(shows('Ring the parents of absent pupils'));
    expect(screen.queryByText('Given to Bo')).toBeNull();
    const open = rowOf('Ring the parents of absent pupils');
    expect(button(open, 'Mark done')).toBeTruthy();
    expect(within(open).queryByRole('button', { name: 'Change' })).toBeNull();
    const done = rowOf('Check the late register');
    expect(within(done).getByText('Carried forward')).toBeTruthy();
    expect(within(done).getByText('Number: Worse')).toBeTruthy();
    // Closed, not overdue, and neither reopened nor saved to memory from one's own list.
    expect(within(done).queryByText('Overdue')).toBeNull();
    expect(within(done).queryAllByRole('button')).toHaveLength(0);
    const [asked] = await suite.server.requests('HealthReportActions');
    expect(asked.variables).toEqual({ mine: true });
    cleanup();
    await suite.server.reset();

    const { bo } = await school([], { bo: ['VIEW_REPORTS'] });
    mountServerPage(suite, bo, <HealthReportActionsTable mine />);
    await until(shows('No action from a health report has been given to you.'));
    cleanup();
    mountServerPage(suite, bo, <HealthReportActionsTable year={2026} month={2} />);
    await until(shows('This report set no actions.'));
  });
});
