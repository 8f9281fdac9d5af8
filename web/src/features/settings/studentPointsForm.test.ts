import { describe, expect, it } from 'vitest';
import {
  activityLabel,
  pointsForm,
  pointsInput,
  ruleLabel,
  settledRule,
  withDefaultValues,
  type PointRule,
  type PointSettings,
} from './studentPointsForm';

const rule = (r: string, defaultPoints: number, defaultDailyCap: number | null): PointRule => ({
  rule: r,
  points: defaultPoints,
  defaultPoints,
  dailyCap: defaultDailyCap,
  defaultDailyCap,
});
const LATE = rule('ATTENDANCE_LATE', -2, null);
const BOOK = rule('BOOK_COMPLETED', 20, 5);
const SETTINGS: PointSettings = {
  enabled: true,
  attendancePointsEnabled: false,
  leaderboardEnabled: true,
  allowDisplayNames: false,
  disciplinaryHousePointsEnabled: false,
  shopEnabled: false,
  stakesEnabled: false,
  shareFlashcards: true,
  shareRevisionQuestions: true,
  rules: [LATE, BOOK],
  updatedAt: null,
};

describe('student points form', () => {
  it.each([
    ['a deduction below its floor', LATE, '-30', '', { points: -20, dailyCap: null }],
    ['a deduction above 0', LATE, '5', '', { points: 0, dailyCap: null }],
    ['an emptied deduction', LATE, '', '', { points: -2, dailyCap: null }],
    ['a reward past 100', BOOK, '150', '5', { points: 100, dailyCap: 5 }],
    ['a cap past 50', BOOK, '20', '60', { points: 20, dailyCap: 50 }],
    ['a cap of 0', BOOK, '20', '0', { points: 20, dailyCap: 1 }],
    ['an emptied cap', BOOK, '20', ' ', { points: 20, dailyCap: 5 }],
    ['not a number', BOOK, 'ten', '5', { points: 20, dailyCap: 5 }],
  ])('settles %s', (_case, r, points, dailyCap, expected) => {
    expect(settledRule(r, { rule: r.rule, points, dailyCap })).toEqual({
      rule: r.rule,
      ...expected,
    });
  });

  it('labels a changed rule with its default, and an unknown rule by its key', () => {
    expect(ruleLabel(BOOK, { rule: BOOK.rule, points: 25, dailyCap: 5 })).toBe(
      'Finishing a Learning Centre book (default 20)',
    );
    expect(ruleLabel(BOOK, { rule: BOOK.rule, points: '', dailyCap: 5 })).toBe(
      'Finishing a Learning Centre book',
    );
    expect(activityLabel('NEW_ACTIVITY')).toBe('NEW_ACTIVITY');
  });

  it('sends every switch and only the rules that differ, none after a reset', () => {
    const form = pointsForm({ ...SETTINGS, rules: [LATE, { ...BOOK, points: 30 }] });
    expect(form.rules).toEqual([
      { rule: 'ATTENDANCE_LATE', points: -2, dailyCap: '' },
      { rule: 'BOOK_COMPLETED', points: 30, dailyCap: 5 },
    ]);
    const input = pointsInput(form, SETTINGS.rules);
    expect(input).toMatchObject({ enabled: true, leaderboardEnabled: true, shopEnabled: false });
    expect(Object.keys(input)).toHaveLength(10);
    expect(input.rules).toEqual([{ rule: 'BOOK_COMPLETED', points: 30, dailyCap: 5 }]);
    expect(pointsInput(withDefaultValues(form, SETTINGS.rules), SETTINGS.rules).rules).toEqual([]);
  });
});
