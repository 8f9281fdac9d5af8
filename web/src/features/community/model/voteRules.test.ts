import { describe, expect, it } from 'vitest';
import {
  concludeBlock,
  concludeOffline,
  disqualifyOffline,
  OFFLINE_NOT_CLOSED,
  OFFLINE_STARTED,
  OFFLINE_TIED,
  statusOf,
  voteWinner,
  type Nominee,
  type VoteSession,
} from './voteRules';

const person = (id: string) => ({ id, model: 'Student' });
const ballot = (...counts: (number | null | [number, true])[]): Nominee[] =>
  counts.map((c, i) => ({
    nominee: person(`p${i}`),
    voteCount: Array.isArray(c) ? c[0] : c,
    isDisqualified: Array.isArray(c),
  }));

const NOW = Date.parse('2026-03-10T12:00:00Z');
const YESTERDAY = '2026-03-09T12:00:00.000Z';
const TOMORROW = '2026-03-11T12:00:00.000Z';

describe('the vote winner rule', () => {
  it.each([
    ['4, 4, 1 with one 4 disqualified', ballot([4, true], 4, 1), person('p1'), false],
    ['3, 3', ballot(3, 3), null, true],
    ['all disqualified', ballot([3, true], [1, true]), null, false],
    ['a missing count is 0', ballot(null, 1), person('p1'), false],
    ['missing against 0 is a tie', ballot(null, 0), null, true],
    ['one nominee', ballot(0), person('p0'), false],
  ])('%s', (_name, nominees, winner, tie) => {
    expect(voteWinner(nominees)).toEqual({ winner, tie });
  });

  it('reads the status in capitals, missing as PENDING', () => {
    expect(statusOf({ id: 'a', status: 'pending' })).toBe('PENDING');
    expect(statusOf({ id: 'a' })).toBe('PENDING');
    expect(statusOf({ id: 'a', status: 'CONCLUDED' })).toBe('CONCLUDED');
  });
});

describe('concluding offline', () => {
  const base: VoteSession = {
    id: 's1',
    schoolId: 'school',
    sessionId: 'session',
    termId: 'term',
    decidedBy: 'VOTES',
    duration: { start: '2026-03-01T08:00:00.000Z', end: YESTERDAY },
    voteSessionModel: { id: 'award1', model: 'Award' },
    nominees: ballot(5, 2),
  };

  it('refuses an open window or a session without a closing time', () => {
    const open = { ...base, duration: { start: base.duration!.start, end: TOMORROW } };
    const endless = { ...base, duration: { start: base.duration!.start, end: null } };
    expect(concludeOffline(open, null, NOW)).toEqual({ error: OFFLINE_NOT_CLOSED });
    expect(concludeOffline(endless, null, NOW)).toEqual({ error: OFFLINE_NOT_CLOSED });
    expect(concludeBlock(endless, false, false, NOW)).toBe(
      'Offline conclusion is only allowed after the voting window closes',
    );
    expect(concludeBlock(endless, false, true, NOW)).toBeNull();
  });

  it('refuses a tie without a chosen winner, and takes a chosen one', () => {
    const tied = { ...base, nominees: ballot(3, 3) };
    expect(concludeOffline(tied, null, NOW)).toEqual({ error: OFFLINE_TIED });
    expect(concludeBlock(tied, false, true, NOW)).toBe('The vote is tied — pick a winner below');
    const chosen = concludeOffline(tied, person('p1'), NOW);
    expect('error' in chosen).toBe(false);
    if ('error' in chosen) return;
    expect(chosen.session.nominees!.map((n) => n.isSelected)).toEqual([false, true]);
  });

  it('concludes an award-linked session with the winner and queues the assignment', () => {
    const done = concludeOffline(base, null, NOW);
    if ('error' in done) throw new Error(done.error);
    expect(done.session).toMatchObject({ status: 'CONCLUDED', result: [{ result: person('p0') }] });
    expect(done.assignment).toEqual({
      id: `local_${NOW}`,
      schoolId: 'school',
      awardId: 'award1',
      sessionId: 'session',
      termId: 'term',
      awardee: person('p0'),
      updatedAt: new Date(NOW).toISOString(),
    });
    const unlinked = concludeOffline({ ...base, voteSessionModel: null }, null, NOW);
    expect('error' in unlinked ? unlinked : unlinked.assignment).toBeNull();
  });

  it('asks for a winner when someone other than the votes decides', () => {
    const byAdmin = { ...base, decidedBy: 'ADMIN' };
    expect(concludeBlock(byAdmin, false, true, NOW)).toBe('Pick a winner below');
    expect(concludeBlock(byAdmin, true, true, NOW)).toBeNull();
  });
});

describe('disqualifying offline', () => {
  it('marks the nominee before any vote, and refuses once voting has started', () => {
    const fresh: VoteSession = { id: 's', nominees: ballot(0, 0) };
    const done = disqualifyOffline(fresh, person('p1'), 'Absent', NOW) as VoteSession;
    expect(done.nominees![1]).toMatchObject({
      isDisqualified: true,
      disqualifiedReason: 'Absent',
      disqualifiedBy: 'ADMIN',
      disqualifiedOn: new Date(NOW).toISOString(),
    });
    expect(done.nominees![0].isDisqualified).toBe(false);
    expect(disqualifyOffline({ id: 's', nominees: ballot(0, 1) }, person('p0'), '', NOW)).toEqual({
      error: OFFLINE_STARTED,
    });
    const recorded = { id: 's', nominees: ballot(0, 0), voteRecords: [{ id: 'v' }] };
    expect(disqualifyOffline(recorded, person('p0'), '', NOW)).toEqual({ error: OFFLINE_STARTED });
  });
});
