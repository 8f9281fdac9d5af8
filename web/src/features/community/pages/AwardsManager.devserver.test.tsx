// @vitest-environment page
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DB, isTempId } from '@/db';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { freshPageDb } from '@test/support/hookHarness';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, ID, student, toastSaid } from './awardsWorld';
import { AwardsManager } from './AwardsManager';

const suite = pageServerSuite();
const w = awardsWorld(suite);

/** Six marked days each: Ada always on time, Bola late twice, Chidi late once. */
function attendance() {
  const rows: Record<string, unknown>[] = [];
  const lateDays: Record<string, number> = { [ID.ada]: 0, [ID.bola]: 2, [ID.chidi]: 1 };
  for (const [id, late] of Object.entries(lateDays))
    for (let d = 0; d < 6; d++)
      rows.push({
        student: id,
        term: ID.term,
        date: `2026-02-0${d + 1}T00:00:00.000Z`,
        status: d < late ? 'LATE' : 'PRESENT',
        late: d < late,
      });
  return rows;
}

const card = (title: string) => screen.getByRole('heading', { name: title }).closest('article')!;

describe('awards page', { timeout: 120_000 }, () => {
  it('fetches the empty awards once, then lists them with the metric and holders', async () => {
    const s = await w.school({
      award_assignments: [
        { award: ID.kind, awardee: student(ID.bola), session: ID.session, term: ID.term },
      ],
    });
    const world = w.mount(s, <AwardsManager />);
    await w.syncAll(world, ['sessions', 'terms', 'students']);
    await until(shows('Early Bird of the Term'));
    await until(shows('1 awarded'));
    expect(screen.getByText('2 awards')).toBeTruthy();
    expect(within(card('Early Bird of the Term')).getByText('Punctuality')).toBeTruthy();
    fireEvent.click(screen.getByRole('heading', { name: 'Kindness' }));
    await until(shows('Bola Ade'));
    expect(within(card('Kindness')).getByText(/Second Term · 2025/)).toBeTruthy();
    fireEvent.click(screen.getByRole('heading', { name: 'Early Bird of the Term' }));
    await until(shows('Not assigned to anyone yet.'));
    // The empty stores are read once each through their plain reads.
    expect(await w.requests(/^GetAwards$/)).toHaveLength(1);
    expect(await w.requests(/^GetAwardAssignments$/)).toHaveLength(1);
  });

  it('syncs awards, their holders and vote sessions in that order', async () => {
    const s = await w.school();
    const world = w.mount(s, <AwardsManager />);
    await until(shows('Early Bird of the Term'));
    // The shell's own first pass pulls every store; the button's run starts after it.
    await until(() => !world.engine().isSyncing());
    await suite.server.control('DELETE', '/requests');
    fireEvent.click(screen.getByRole('button', { name: /Sync now/ }));
    await until(async () => (await w.requests(/VoteSessionChanges/)).length > 0);
    expect(await w.requests(/^Get(Award|AwardAssignment|VoteSession)Changes$/)).toEqual([
      'GetAwardChanges',
      'GetAwardAssignmentChanges',
      'GetVoteSessionChanges',
    ]);
    expect(world.toasts).toEqual([]);
  });

  it('gives an award to the top recommended nominee from the local records', async () => {
    const s = await w.school({ attendance: attendance() });
    const world = w.mount(s, <AwardsManager />);
    await w.syncAll(world);
    await until(shows('Early Bird of the Term'));
    fireEvent.click(within(card('Early Bird of the Term')).getByRole('button', { name: 'Assign' }));
    await until(shows('Ranked by punctuality from local records'));
    await until(shows('100% on-time rate over 6 records'));
    const rows = screen.getAllByText(/on-time rate over/).map((el) => el.textContent);
    expect(rows).toEqual([
      '100% on-time rate over 6 records',
      '83.3% on-time rate over 6 records',
      '66.7% on-time rate over 6 records',
    ]);
    expect(screen.getByRole('button', { name: 'Select a nominee' })).toHaveProperty(
      'disabled',
      true,
    );
    fireEvent.click(screen.getByText('Ada Obi'));
    fireEvent.click(screen.getByRole('button', { name: 'Assign to Ada Obi' }));
    await until(toastSaid(world, 'Award assigned'));
    const held = await w.serverRecords('award_assignments', s.schoolId);
    expect(held.map((a) => [a.award, a.awardee, a.session, a.term])).toEqual([
      [ID.punctual, student(ID.ada), ID.session, null],
    ]);
    await until(shows('1 awarded'));
  });

  it('ranks again when attendance marks arrive after the dialog opened', async () => {
    // The days exist unmarked at first, as a register opened but not yet taken.
    const marks: Record<string, unknown>[] = attendance().map((row, i) => ({
      ...row,
      id: `c0ffee0000000000000069${String(30 + i).padStart(2, '0')}`,
    }));
    const s = await w.school({
      attendance: marks.map((row) => ({ ...row, status: 'NOT_MARKED', late: false })),
    });
    const world = w.mount(s, <AwardsManager />);
    await w.syncAll(world);
    await until(() => !world.engine().isSyncing());
    await until(shows('Early Bird of the Term'));
    fireEvent.click(within(card('Early Bird of the Term')).getByRole('button', { name: 'Assign' }));
    await until(shows('Not enough local records to rank candidates yet.'));
    for (const row of marks)
      await suite.server.control('POST', '/edit', {
        store: 'attendance',
        id: row.id,
        set: { status: row.status, late: row.late },
      });
    await w.syncAll(world, ['attendance']);
    await until(shows('100% on-time rate over 6 records'));
    expect(screen.getAllByText(/on-time rate over/).map((el) => el.textContent)).toEqual([
      '100% on-time rate over 6 records',
      '83.3% on-time rate over 6 records',
      '66.7% on-time rate over 6 records',
    ]);

    // A later change re-ranks in place: the rows shown stay until the new order is ready.
    const adaRow = screen.getByText('Ada Obi').closest('button')!;
    fireEvent.click(adaRow);
    const late = marks.find((row) => row.student === ID.ada)!;
    await suite.server.control('POST', '/edit', {
      store: 'attendance',
      id: late.id,
      set: { status: 'LATE', late: true },
    });
    await w.syncAll(world, ['attendance']);
    await until(shows('83.3% on-time rate over 6 records'));
    await until(() => !shows('100% on-time rate over 6 records')());
    expect(adaRow.isConnected).toBe(true);
    expect(adaRow.getAttribute('aria-pressed')).toBe('true');
  });

  it('creates an award offline as a queued change, and deletes one with its holders', async () => {
    const s = await w.school({
      award_assignments: [
        { award: ID.kind, awardee: student(ID.bola), session: ID.session, term: ID.term },
        { award: ID.kind, awardee: student(ID.ada), session: ID.session, term: ID.term },
      ],
    });
    const world = await w.syncedThenOffline(s, <AwardsManager />);
    await until(shows('2 awarded'));
    fireEvent.click(screen.getByRole('button', { name: /New Award/ }));
    const create = screen.getByRole('button', { name: 'Create Award' });
    expect(create).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByPlaceholderText('e.g. Most Punctual Student'), {
      target: { value: 'Star Performer' },
    });
    fireEvent.change(screen.getByPlaceholderText('What this award recognises'), {
      target: { value: 'Best overall' },
    });
    fireEvent.change(screen.getByPlaceholderText('e.g. Character Awards'), {
      target: { value: ' Academic ' },
    });
    fireEvent.click(create);
    await until(toastSaid(world, 'Saved offline — will sync when online'));
    await until(shows('Star Performer'));
    expect(within(card('Star Performer')).getByLabelText('Pending sync')).toBeTruthy();
    expect(within(card('Star Performer')).getByText('Overall Average')).toBeTruthy();
    // A record made here goes out as its create: one queued change under its local id.
    const queued = await DB.getPendingChanges('awards');
    expect(queued).toHaveLength(1);
    expect(isTempId(queued[0].recordId)).toBe(true);

    fireEvent.click(within(card('Kindness')).getByRole('button', { name: 'Delete' }));
    const ask = await screen.findByRole('alertdialog');
    expect(ask.textContent).toContain(
      'Delete “Kindness”? This removes the award and all 2 of its assignments. This cannot be undone.',
    );
    await act(async () => {
      fireEvent.click(within(ask).getByRole('button', { name: 'Delete Award' }));
    });
    await until(() => !document.body.textContent!.includes('Kindness'));
    await until(async () => (await DB.getAll('award_assignments')).length === 0);
    expect(await DB.getPendingChanges('award_assignments')).toEqual([]);
  });

  it('removes an award deleted offline with its holders on the server, so no computer gets them back', async () => {
    const s = await w.school({
      award_assignments: [
        { award: ID.kind, awardee: student(ID.bola), session: ID.session, term: ID.term },
        { award: ID.kind, awardee: student(ID.ada), session: ID.session, term: ID.term },
      ],
    });
    await w.syncedThenOffline(s, <AwardsManager />);
    await until(shows('2 awarded'));
    fireEvent.click(within(card('Kindness')).getByRole('button', { name: 'Delete' }));
    const ask = await screen.findByRole('alertdialog');
    await act(async () => {
      fireEvent.click(within(ask).getByRole('button', { name: 'Delete Award' }));
    });
    await until(async () => (await DB.getAll('award_assignments')).length === 0);

    // Back online, this computer sends the delete.
    cleanup();
    await w.syncAll(w.mount(s, <></>), ['awards', 'award_assignments']);
    expect(await DB.getPendingChanges('awards')).toEqual([]);
    expect(await w.serverRecords('award_assignments', s.schoolId)).toEqual([]);

    // A second computer's first full download brings neither the award nor its holders.
    cleanup();
    await freshPageDb();
    await w.syncAll(w.mount(s, <></>));
    expect((await DB.getAll('awards')).map((a) => a.title)).toEqual(['Early Bird of the Term']);
    expect(await DB.getAll('award_assignments')).toEqual([]);
  });
});
