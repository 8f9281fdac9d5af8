import { describe, expect, it } from 'vitest';
import { applySessionMessage, filterRows, type SessionRow } from './monitorRows';
import { formatMinSec, remainingTime } from './sessionTime';

describe('monitor times', () => {
  it.each([
    [3605, '60:05'],
    [59, '0:59'],
    [725, '12:05'],
    [null, '—'],
    [undefined, '—'],
  ])('formats %j as %j', (secs, text) => {
    expect(formatMinSec(secs)).toBe(text);
  });

  it.each([
    [
      { timeAllowedSecs: 1200, timeUsedSecs: 899 },
      { secs: 301, low: false },
    ],
    [
      { timeAllowedSecs: 1200, timeUsedSecs: 902 },
      { secs: 298, low: true },
    ],
    [
      { timeAllowedSecs: 1200, timeUsedSecs: 1500 },
      { secs: 0, low: true },
    ],
    [
      { timeAllowedSecs: 600, extraTimeSecs: 120, timeUsedSecs: 500 },
      { secs: 220, low: true },
    ],
    [
      { timeAllowedSecs: 600, extraTimeSecs: 120, timeUsedSecs: 420 },
      { secs: 300, low: false },
    ],
  ])('an ACTIVE sitting of %j has %j left', (times, left) => {
    expect(remainingTime({ status: 'ACTIVE', ...times })).toEqual(left);
  });

  it('shows no time for a sitting that is not active or whose allowance is unknown', () => {
    expect(remainingTime({ status: 'PAUSED', timeAllowedSecs: 60 })).toBeNull();
    expect(remainingTime({ status: 'ACTIVE', timeAllowedSecs: null })).toBeNull();
    expect(
      formatMinSec(
        remainingTime({ status: 'ACTIVE', timeAllowedSecs: 1200, timeUsedSecs: 899 })!.secs,
      ),
    ).toBe('5:01');
  });
});

describe('socket messages on the rows', () => {
  const rows: SessionRow[] = [
    {
      id: 'a',
      firstName: 'Ada',
      status: 'ACTIVE',
      override: { extraTime: 5 },
      examAccessCode: 'K1',
    },
    { id: 'b', firstName: 'Bola', status: 'SUBMITTED' },
  ];

  it('removes a deleted sitting and replaces a known one in place, keeping its override', () => {
    expect(
      applySessionMessage(rows, { session: { studentId: 'b', deleted: true } }).map((r) => r.id),
    ).toEqual(['a']);
    const next = applySessionMessage(rows, {
      session: { studentId: 'a', firstName: 'Ada', status: 'PAUSED' },
    });
    expect(next.map((r) => [r.id, r.status])).toEqual([
      ['a', 'PAUSED'],
      ['b', 'SUBMITTED'],
    ]);
    expect(next[0]).toMatchObject({ override: { extraTime: 5 }, examAccessCode: 'K1' });
  });

  it('appends an unknown student with no override', () => {
    const next = applySessionMessage(rows, { session: { studentId: 'c', status: 'ACTIVE' } });
    expect(next.map((r) => r.id)).toEqual(['a', 'b', 'c']);
    expect(next[2].override).toBeNull();
  });

  it('filters by name in any case and by status, a missing status counting as not started', () => {
    const all = [...rows, { id: 'c', firstName: 'Chidi' }];
    expect(filterRows(all, 'ADA', '').map((r) => r.id)).toEqual(['a']);
    expect(filterRows(all, '', 'NOT_STARTED').map((r) => r.id)).toEqual(['c']);
  });
});
