// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { catchDownloads } from '@test/support/caughtDownloads';
import { devserverSuite } from '@test/support/devserverSuite';
import { blobBytes } from '@test/support/blobBytes';
import { FakeTimers } from '@test/support/fakeTimers';
import { pickPerson } from '@test/support/pickPerson';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { AccountabilityLedger } from './AccountabilityLedger';

const queued = catchDownloads();

const suite = devserverSuite();
afterEach(() => {
  cleanup();
});

const BOLA = 'b0'.padEnd(24, '1');

async function school() {
  return suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: { students: [{ id: BOLA, firstName: 'Bola', lastName: 'Ade' }] },
  });
}

const entry = (i: number, extra: object = {}) => ({
  action: 'SCORE_CHANGED',
  recordLabel: `Maths score ${i}`,
  record: { model: 'GradeRecord', id: `g${i}` },
  actor: { model: 'Staff', name: i % 2 ? 'Tunde Bello' : 'Ngozi Uche' },
  changes: [{ field: 'percentage', label: 'Score', from: 60, to: 60 + (i % 10) }],
  at: new Date(Date.UTC(2026, 0, 1, 8, i)).toISOString(),
  ...extra,
});

async function seedEntries(schoolId: string, list: object[]) {
  await suite.server.control('POST', '/seed', { schoolId, records: { ledger_events: list } });
}

const shownSeqs = () =>
  screen.queryAllByTitle("This entry's number in the ledger").map((n) => n.textContent);

async function mount(token: string) {
  const timers = new FakeTimers();
  const channel = mountServerPage(suite, token, <AccountabilityLedger timers={timers} />);
  await until(shows('Accountability Ledger'));
  await timers.advance(300);
  return { timers, channel };
}

describe('the accountability ledger page', { timeout: 120_000 }, () => {
  it('without access says who may read it', async () => {
    const s = await school();
    mountServerPage(suite, s.teachers[0].token, <AccountabilityLedger />);
    await until(shows('The ledger can be read by the admin'));
    expect(screen.getByRole('heading').textContent).toBe('Ledger');
    expect(document.body.textContent).toContain(
      'The ledger can be read by the admin, and by staff the admin has given the "View audit ledger" permission. It needs a connection.',
    );
  });

  it('pages 50 at a time and reads once, 300 ms after the last key of a search', async () => {
    const s = await school();
    await seedEntries(
      s.school.id,
      Array.from({ length: 62 }, (_, i) => entry(i + 1)),
    );
    const { timers } = await mount(s.school.token);
    await until(() => shownSeqs().length === 50);
    expect(shownSeqs()[0]).toBe('#62');
    fireEvent.click(screen.getByRole('button', { name: 'Show older entries' }));
    await until(() => shownSeqs().length === 62);
    expect(screen.queryByRole('button', { name: 'Show older entries' })).toBeNull();
    expect(shownSeqs().at(-1)).toBe('#1');

    await suite.server.control('DELETE', '/requests');
    const search = screen.getByPlaceholderText('A person, record or reason');
    for (const text of ['T', 'Tu', 'Tunde']) {
      fireEvent.change(search, { target: { value: text } });
      await timers.advance(100);
    }
    await timers.advance(199);
    expect(await suite.server.requests('LedgerEvents')).toHaveLength(0);
    await timers.advance(1);
    await until(() => shownSeqs().length === 31);
    const sent = await suite.server.requests('LedgerEvents');
    expect(sent.map((r) => (r.variables as { filter: unknown }).filter)).toEqual([
      { search: 'Tunde' },
    ]);
  });

  it('narrows to one student picked by hand', async () => {
    const s = await school();
    const { timers } = await mount(s.school.token);
    const asked = async () => (await suite.server.requests('LedgerEvents')).length === 1;
    await until(asked);
    await suite.server.control('DELETE', '/requests');
    const student = await pickPerson(screen, {
      field: 'One student',
      typed: 'Bola',
      person: 'Bola Ade',
    });
    expect(within(student).getByText('Bola Ade')).toBeTruthy();
    await timers.advance(300);
    await until(asked);
    const [sent] = await suite.server.requests('LedgerEvents');
    expect((sent.variables as { filter: unknown }).filter).toEqual({ student: BOLA });
  });

  it('shows new values alone for a new record, no history button for many records, and copies as CSV', async () => {
    const s = await school();
    await seedEntries(s.school.id, [
      entry(1, {
        action: 'SCORE_ENTERED',
        changes: [
          { field: 'percentage', label: 'Score', from: null, to: 64 },
          { field: 'comment', label: 'Comment', from: null, to: 'Good' },
        ],
      }),
      entry(2, {
        record: { model: 'GradeRecord', id: 'many' },
        recordLabel: 'Scores of JSS 2',
        reason: '=HYPERLINK(x)',
        changes: [
          { field: 'percentage', label: 'Score', from: 50, to: 55 },
          { field: 'comment', label: 'Comment', from: null, to: 'Better' },
        ],
      }),
    ]);
    await mount(s.school.token);
    await until(() => shownSeqs().length === 2);
    const [many, created] = screen
      .getAllByRole('listitem')
      .filter((li) => li.textContent?.startsWith('#'));
    expect(created.textContent).toContain('Score:64');
    expect(created.textContent).not.toContain('nothing');
    expect(within(created).getByRole('button', { name: "This record's history" })).toBeTruthy();
    expect(many.textContent).toContain('Score:50 → 55');
    expect(many.textContent).toContain('Comment:nothing → Better');
    expect(within(many).queryByRole('button', { name: "This record's history" })).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'CSV' }));
    await until(() => queued.length === 1);
    expect(queued[0].fileName).toBe('accountability-ledger.csv');
    const bytes = await blobBytes(queued[0].blob!);
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const text = new TextDecoder().decode(bytes.slice(3));
    expect(text).toContain("'=HYPERLINK(x)");
    expect(text).toContain('Score: 50 to 55; Comment: Better');
    expect(text).toContain('Score: 64; Comment: Good');

    fireEvent.click(within(created).getByRole('button', { name: "This record's history" }));
    await until(shows('History: Maths score 1'));
  });

  it('checks the ledger, e-mails checkpoints and compares a code', async () => {
    const s = await school();
    await seedEntries(
      s.school.id,
      Array.from({ length: 1204 }, (_, i) => ({ action: 'SCORE_CHANGED', recordLabel: `S${i}` })),
    );
    const { channel } = await mount(s.school.token);
    fireEvent.click(screen.getByRole('button', { name: 'Check ledger' }));
    await until(shows('No problem found.'));
    expect(document.body.textContent).toContain(
      'All 1,204 entries are in order, none is missing, and none has been changed since it was written.',
    );
    const compare = screen.getByRole('button', { name: 'Compare' }) as HTMLButtonElement;
    const number = screen.getByLabelText('Entry number');
    const code = screen.getByLabelText('Its code');
    fireEvent.change(number, { target: { value: '0' } });
    fireEvent.change(code, { target: { value: 'abc' } });
    expect(compare.disabled).toBe(true);
    fireEvent.change(number, { target: { value: '7' } });
    fireEvent.change(code, { target: { value: '   ' } });
    expect(compare.disabled).toBe(true);

    fireEvent.click(screen.getByRole('button', { name: 'Email a checkpoint now' }));
    await until(() =>
      channel.messages.includes('success: Checkpoint emailed to admin@school.test'),
    );
    await until(shows('Entry #1204 on'));
    await suite.server.control('POST', '/mail-fails', {});
    fireEvent.click(screen.getByRole('button', { name: 'Email a checkpoint now' }));
    await until(() =>
      channel.messages.includes('error: Checkpoint saved, but the email could not be sent'),
    );
    await until(shows(', not emailed'));

    const { records } = await suite.server.control<{
      records: { seq: number; code: string; id: string }[];
    }>('GET', `/records?store=ledger_events&school=${s.school.id}`);
    const seventh = records.find((r) => r.seq === 7)!;
    fireEvent.change(number, { target: { value: '7' } });
    fireEvent.change(code, { target: { value: seventh.code } });
    fireEvent.click(compare);
    await until(shows('It matches. That entry is as it was when the email was sent.'));
    fireEvent.change(code, { target: { value: `${seventh.code.slice(0, -1)}x` } });
    fireEvent.click(compare);
    await until(shows('It does not match.'));
    fireEvent.change(number, { target: { value: '9999' } });
    fireEvent.click(compare);
    await until(shows('There is no entry with that number.'));

    await suite.server.control('POST', '/edit', {
      store: 'ledger_events',
      id: seventh.id,
      set: { recordLabel: 'Changed behind the app' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('button', { name: 'Check ledger' }));
    await until(shows('A problem was found at entry #7:'));
    expect(document.body.textContent).toContain('an entry was changed after it was written.');
  });
});
