// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DB, isTempId } from '@/db';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { shows, until } from '@test/support/serverPageWorld';
import { awardsWorld, ID, NOW, student, toastSaid } from './awardsWorld';
import { VotingManager } from './VotingManager';

const suite = pageServerSuite();
const w = awardsWorld(suite);

const DAY = 24 * 3600 * 1000;
const POLL = 'c0ffee000000000000006931';

function voteSession(over: Record<string, unknown> = {}) {
  return {
    id: POLL,
    title: 'Head Girl',
    description: 'Who leads',
    status: 'PENDING',
    decidedBy: 'VOTES',
    initiatedBy: 'ADMIN',
    applicableTo: ['STUDENT'],
    session: ID.session,
    term: ID.term,
    duration: { start: new Date(NOW - 3 * DAY).toISOString(), end: null },
    voteSessionModel: null,
    nominees: [ID.ada, ID.bola, ID.chidi].map((id, i) => ({
      id: `c0ffee00000000000000694${i}`,
      nominee: student(id),
      isSelected: false,
      isDisqualified: false,
      voteCount: 0,
    })),
    result: [],
    voteRecords: [],
    ...over,
  };
}

const votesOf = (name: string) => screen.getByLabelText(`${name} votes`).textContent;
const shareOf = (name: string) =>
  screen.getByRole('meter', { name: `${name} share` }).getAttribute('aria-valuenow');
const listeners = async () =>
  ((await suite.server.control('GET', `/vote-listeners?voteSessionId=${POLL}`)) as any)
    .listeners as number;
const cast = (id: string) =>
  suite.server.control('POST', '/vote', { voteSessionId: POLL, nominee: student(id) });

describe('vote sessions page', { timeout: 120_000 }, () => {
  it('follows the live tally in the open dialog without writing it here', async () => {
    const s = await w.school({ vote_sessions: [voteSession()] });
    const world = w.mount(s, <VotingManager />);
    await w.syncAll(world);
    await until(shows('Head Girl'));
    expect(screen.getByText('3 nominees · 0 votes')).toBeTruthy();
    fireEvent.click(screen.getByRole('heading', { name: 'Head Girl' }));
    await until(shows('Ada Obi'));
    // The dialog's subscription reaches the server before the first ballot.
    await until(async () => (await listeners()) === 1);
    await cast(ID.ada);
    await cast(ID.ada);
    await cast(ID.bola);
    await until(() => votesOf('Ada Obi') === '2' && votesOf('Bola Ade') === '1');
    expect([shareOf('Ada Obi'), shareOf('Bola Ade'), shareOf('Chidi Eze')]).toEqual([
      '100',
      '50',
      '0',
    ]);
    const [local] = (await DB.getAll('vote_sessions')) as any[];
    expect(local.nominees.map((n: any) => n.voteCount)).toEqual([0, 0, 0]);
    expect(world.toasts).toEqual([]);
  });

  it('offline refuses a session without a closing time, and one tied without a choice', async () => {
    const s = await w.school({
      vote_sessions: [
        // Votes without a tie: only the missing closing time stands in the way.
        voteSession({
          nominees: voteSession().nominees.map((n, i) => ({ ...n, voteCount: [2, 1, 0][i] })),
        }),
        voteSession({
          id: 'c0ffee000000000000006932',
          title: 'Prefect',
          duration: {
            start: new Date(NOW - 3 * DAY).toISOString(),
            end: new Date(NOW - DAY).toISOString(),
          },
          nominees: voteSession().nominees.map((n, i) => ({
            ...n,
            id: `c0ffee00000000000000695${i}`,
            voteCount: i < 2 ? 3 : 0,
          })),
        }),
      ],
    });
    await w.syncedThenOffline(s, <VotingManager />);
    await until(shows('Prefect'));
    fireEvent.click(screen.getByRole('heading', { name: 'Head Girl' }));
    await until(shows('Offline conclusion is only allowed after the voting window closes'));
    expect(screen.getByRole('button', { name: 'Conclude & Declare Winner' })).toHaveProperty(
      'disabled',
      true,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('heading', { name: 'Prefect' }));
    await until(shows('The top candidates are tied — an explicit winner is required.'));
    expect(screen.getByText('The vote is tied — pick a winner below')).toBeTruthy();
    const conclude = screen.getByRole('button', { name: 'Conclude & Declare Winner' });
    expect(conclude).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByLabelText('Winner'), { target: { value: ID.bola } });
    await until(() => !(conclude as HTMLButtonElement).disabled);
    expect(await DB.getPendingChanges('vote_sessions')).toEqual([]);
  });

  it('concludes a closed award-linked session offline, and the server holds it once back', async () => {
    const linked = voteSession({
      title: 'Early Bird — Vote',
      duration: {
        start: new Date(NOW - 3 * DAY).toISOString(),
        end: new Date(NOW - DAY).toISOString(),
      },
      voteSessionModel: { id: ID.punctual, model: 'Award' },
      nominees: voteSession().nominees.map((n, i) => ({ ...n, voteCount: [4, 1, 0][i] })),
    });
    const s = await w.school({ vote_sessions: [linked] });
    const world = await w.syncedThenOffline(s, <VotingManager />);
    await until(shows('Award-linked'));
    fireEvent.click(screen.getByRole('heading', { name: 'Early Bird — Vote' }));
    const conclude = await screen.findByRole('button', { name: 'Conclude & Declare Winner' });
    await until(() => !(conclude as HTMLButtonElement).disabled);
    fireEvent.click(conclude);
    await until(toastSaid(world, 'Concluded offline — will sync when online'));
    const pending = [
      ...(await DB.getPendingChanges('vote_sessions')),
      ...(await DB.getPendingChanges('award_assignments')),
    ];
    // The winner's assignment is made here: it goes out as a create under its local id.
    expect(pending.map((c) => [c.storeName, c.operation, isTempId(c.recordId)])).toEqual([
      ['vote_sessions', 'update', false],
      ['award_assignments', 'update', true],
    ]);
    await until(shows('CONCLUDED'));

    const online = w.mount(s, <></>);
    await w.syncAll(online, ['vote_sessions', 'award_assignments']);
    const [session] = await w.serverRecords('vote_sessions', s.schoolId);
    expect(session.status).toBe('CONCLUDED');
    expect(session.result.map((r: any) => r.result)).toEqual([student(ID.ada)]);
    const held = await w.serverRecords('award_assignments', s.schoolId);
    expect(held.map((a) => [a.award, a.awardee])).toEqual([[ID.punctual, student(ID.ada)]]);
  });

  it('disqualifies offline before any vote, and asks to go online once voting has started', async () => {
    const s = await w.school({ vote_sessions: [voteSession()] });
    const world = await w.syncedThenOffline(s, <VotingManager />);
    await until(shows('Head Girl'));
    fireEvent.click(screen.getByRole('heading', { name: 'Head Girl' }));
    await until(shows('Chidi Eze'));
    const [, , chidi] = screen.getAllByRole('button', { name: 'Disqualify nominee' });
    fireEvent.click(chidi);
    fireEvent.change(screen.getByLabelText('Reason for disqualifying Chidi Eze'), {
      target: { value: 'Missed the hustings' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Disqualify' }));
    await until(toastSaid(world, 'Disqualified offline — will sync when online'));
    await until(shows('Disqualified'));
    const [queued] = await DB.getPendingChanges('vote_sessions');
    const marked = (queued.payload as any).nominees.find((n: any) => n.nominee.id === ID.chidi);
    expect(marked).toMatchObject({
      isDisqualified: true,
      disqualifiedReason: 'Missed the hustings',
      disqualifiedBy: 'ADMIN',
    });
  });

  it('keeps the disqualify buttons shut offline once a vote is in', async () => {
    const s = await w.school({
      vote_sessions: [
        voteSession({
          nominees: voteSession().nominees.map((n, i) => ({ ...n, voteCount: i === 0 ? 1 : 0 })),
        }),
      ],
    });
    await w.syncedThenOffline(s, <VotingManager />);
    await until(shows('Head Girl'));
    fireEvent.click(screen.getByRole('heading', { name: 'Head Girl' }));
    await until(shows('Chidi Eze'));
    for (const button of screen.getAllByRole('button', { name: 'Disqualify nominee' })) {
      expect(button).toHaveProperty('disabled', true);
      expect(button.getAttribute('title')).toBe('Go online to disqualify after voting has started');
    }
    expect(within(screen.getByRole('dialog')).getByText(/1 vote ·/)).toBeTruthy();
  });
});
