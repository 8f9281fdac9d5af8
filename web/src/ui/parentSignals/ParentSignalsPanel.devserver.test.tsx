// @vitest-environment page
// "Who has seen it" against the devserver: a published report's parents with their channels and
// signals, the class table, the row filter, and follow-ups up to the server's daily limit.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { ParentSignalsPanel } from './ParentSignalsPanel';

const suite = devserverSuite();
afterEach(() => cleanup());

const CLASS = 'c0000000000000000000000a';
const SEC = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const TERM = 'd0000000000000000000000a';
const EFE = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const REPORT = '10000000000000000000000a';
const ANNOUNCEMENT = '20000000000000000000000a';
const MUM = '30000000000000000000000a';
const DAD = '30000000000000000000000b';
const AUNT = '30000000000000000000000c';

async function seed() {
  const seeded = await suite.server.seed({
    records: {
      classes: [{ id: CLASS, name: 'JSS 1', sections: [SEC, SEC_B] }],
      class_sections: [
        { id: SEC, class: CLASS, section: 'A' },
        { id: SEC_B, class: CLASS, section: 'B' },
      ],
      terms: [{ id: TERM, name: 'First Term' }],
      students: [
        { id: EFE, firstName: 'Efe', lastName: 'Okon', class: SEC },
        { id: MUSA, firstName: 'Musa', lastName: 'Bello', class: SEC_B },
      ],
      terminal_reports: [{ id: REPORT, student: EFE, class: SEC, term: TERM, status: 'REVIEWED' }],
      announcements: [{ id: ANNOUNCEMENT, title: 'Early closing', message: 'Friday at noon' }],
      parents: [
        { id: MUM, name: 'Grace Okon', channels: [{ channel: 'SMS', status: 'DELIVERED' }] },
        { id: DAD, name: 'Ben Okon' },
        { id: AUNT, name: 'Amina Bello', channels: [{ channel: 'EMAIL', status: 'SENT' }] },
      ],
      parent_student_links: [
        { parent: MUM, student: EFE, status: 'VERIFIED' },
        { parent: DAD, student: EFE, status: 'VERIFIED' },
        { parent: AUNT, student: MUSA, status: 'VERIFIED' },
      ],
    },
  });
  const mark = (kind: string, itemId: string, parentId: string, what: object) =>
    suite.server.control('POST', '/parent-signal', { kind, itemId, parentId, ...what });
  return { token: seeded.school.token as string, mark };
}

const row = (name: string) => screen.getByRole('listitem', { name });
const tile = (label: string) =>
  screen.getByText(label, { selector: 'span' }).nextElementSibling?.textContent;
const sendButton = () =>
  screen.getByRole('button', { name: 'Send follow-up' }) as HTMLButtonElement;
const message = () => screen.getByLabelText('Message') as HTMLTextAreaElement;

describe('who has seen it', () => {
  it('shows the parents of a published report with their signals, filters and title', async () => {
    const { token, mark } = await seed();
    await mark('TERMINAL_REPORT', REPORT, MUM, {
      acknowledged: true,
      at: '2026-12-12T09:00:00.000Z',
    });
    let title = '';
    mountServerPage(
      suite,
      token,
      <ParentSignalsPanel kind="TERMINAL_REPORT" id={REPORT} onTitle={(t) => (title = t)} />,
    );
    expect(shows('Loading…')()).toBe(true);
    await until(shows('Grace Okon'));
    expect(title).toBe('Who has seen: Efe Okon · First Term');
    expect(['Parents', 'Reached', 'Opened', 'Acknowledged', 'App inbox only'].map(tile)).toEqual([
      '2',
      '1',
      '1',
      '1',
      '1',
    ]);
    expect(within(row('Grace Okon')).getByText('Acknowledged 12 Dec 2026')).toBeTruthy();
    expect(within(row('Ben Okon')).getByText('Not opened')).toBeTruthy();
    expect(within(row('Grace Okon')).getByText('SMS delivered')).toBeTruthy();
    // One class only: no class table.
    expect(screen.queryByRole('table', { name: 'By class' })).toBeNull();

    fireEvent.change(screen.getByLabelText('Show'), { target: { value: 'NO_ROUTE' } });
    expect(screen.getAllByRole('listitem').map((li) => li.getAttribute('aria-label'))).toEqual([
      'Ben Okon',
    ]);
    fireEvent.change(screen.getByLabelText('Show'), { target: { value: 'NOT_ACKNOWLEDGED' } });
    expect(screen.getAllByRole('listitem')).toHaveLength(1);
  });

  it('shows the class table for an item of two classes, and an opened badge', async () => {
    const { token, mark } = await seed();
    await mark('ANNOUNCEMENT', ANNOUNCEMENT, AUNT, {
      opened: true,
      at: '2026-12-10T09:00:00.000Z',
    });
    mountServerPage(suite, token, <ParentSignalsPanel kind="ANNOUNCEMENT" id={ANNOUNCEMENT} />);
    await until(shows('Amina Bello'));
    const table = screen.getByRole('table', { name: 'By class' });
    expect(
      within(table)
        .getAllByRole('row')
        .map((r) => [...r.querySelectorAll('th, td')].map((c) => c.textContent)),
    ).toEqual([
      ['Class', 'Parents', 'Reached', 'Opened', 'Acknowledged'],
      ['JSS 1 A', '2', '1', '0', '0'],
      ['JSS 1 B', '1', '1', '1', '0'],
    ]);
    expect(within(row('Amina Bello')).getByText('Opened 10 Dec 2026')).toBeTruthy();
  });

  it('sends follow-ups until the server stops them for the day', async () => {
    const { token } = await seed();
    const world = mountServerPage(
      suite,
      token,
      <ParentSignalsPanel kind="TERMINAL_REPORT" id={REPORT} />,
    );
    await until(shows('Send a follow-up'));
    fireEvent.change(message(), { target: { value: '  Hey!  ' } });
    expect(sendButton().disabled).toBe(true);
    fireEvent.change(message(), { target: { value: 'Please read the report.' } });
    expect(sendButton().disabled).toBe(false);
    fireEvent.click(sendButton());
    await until(() => world.messages.includes('success: Follow-up sent'));
    await until(shows('1 reminder sent'));
    expect(message().value).toBe('');
    const sent = await suite.server.requests('SendParentFollowUp');
    expect(sent[0].variables).toMatchObject({
      kind: 'TERMINAL_REPORT',
      id: REPORT,
      audience: 'NOT_OPENED',
      message: 'Please read the report.',
    });

    fireEvent.change(message(), { target: { value: 'A second reminder.' } });
    fireEvent.click(sendButton());
    await until(shows('2 reminders sent'));
    expect(screen.queryByText('Send a follow-up')).toBeNull();
  });

  it('shows the server’s refusal in place of the panel', async () => {
    const { token } = await seed();
    mountServerPage(
      suite,
      token,
      <ParentSignalsPanel kind="TERMINAL_REPORT" id="ffffffffffffffffffffffff" />,
    );
    await until(() => !!screen.queryByRole('alert'));
    expect(screen.getByRole('alert').textContent).toBe(
      'Nothing was sent to parents under that id.',
    );
  });
});
