import { describe, expect, it } from 'vitest';
import {
  challengeAudience,
  challengeFinished,
  challengeSummary,
  newChallenge,
  newXpEvent,
  runStatus,
} from './engagementRules';

// Late in the UTC day: a local calendar a few hours ahead would already read the next day.
const NOW = Date.parse('2026-03-10T23:30:00.000Z');

describe('engagement rules', () => {
  it.each([
    ['ended yesterday', '2026-03-01', '2026-03-09', 'Ended'],
    ['starts tomorrow', '2026-03-11', '2026-03-20', 'Upcoming'],
    ['ends today', '2026-03-01', '2026-03-10', 'Running'],
    ['starts today', '2026-03-10', '2026-03-12', 'Running'],
  ])('a challenge that %s is %s', (_name, start, end, status) => {
    expect(runStatus(start, end, NOW)).toBe(status);
  });

  it('starts a new challenge today for 14 days and a new event for 7', () => {
    expect(newChallenge(NOW)).toMatchObject({
      startDay: '2026-03-10',
      endDay: '2026-03-23',
      metric: 'COUNT',
      action: 'BOOK_COMPLETED',
      target: 3,
      reward: 30,
      mode: 'INDIVIDUAL',
    });
    expect(newXpEvent(NOW)).toMatchObject({
      startDay: '2026-03-10',
      endDay: '2026-03-16',
      multiplier: 2,
    });
  });

  it('sums a challenge up in one line', () => {
    const days = { startDay: '2026-03-01', endDay: '2026-03-14' };
    expect(challengeSummary({ metric: 'XP', target: 500, ...days })).toBe(
      'Earn 500 XP · 2026-03-01 → 2026-03-14',
    );
    expect(
      challengeSummary({ metric: 'COUNT', action: 'BOOK_COMPLETED', target: 3, ...days }),
    ).toBe('Books finished: 3 · 2026-03-01 → 2026-03-14');
    expect(challengeAudience({ audience: { type: 'CLASS', classSections: ['a', 'b'] } })).toBe(
      '2 classes',
    );
    expect(challengeAudience({ audience: { type: 'HOUSE', houses: ['r'] } })).toBe('1 house');
    expect(challengeAudience({})).toBe('Whole school');
    expect(challengeFinished({ mode: 'TEAM', teamsCompleted: 1, completions: 12 })).toBe(
      '1 team · 12 students paid',
    );
    expect(challengeFinished({ mode: 'INDIVIDUAL', completions: 1 })).toBe('1 student');
  });
});
