import { describe, expect, test } from 'vitest';
import {
  computeCassTotal,
  DEFAULT_CASS_SCORE_RULES,
  normaliseCassScoreRules,
} from './cassScoreRules';

const c = (id: string, percentage: number, name = id) => ({ id, name, percentage });
const scored = (cass: object, percentage: number) => ({ cass, percentage });
const marked = (cass: object, cassStatus: string) => ({ cass, cassStatus });

const T1 = c('t1', 30, 'Test 1');
const T2 = c('t2', 30, 'Test 2');
const EXAM = c('ex', 40, 'Exam');
const A = c('a', 25, 'First');
const B = c('b', 25, 'Second');
const P = c('p', 50, 'Project');

describe('computeCassTotal', () => {
  test.each([
    {
      name: 'an excused score is left out and the rest rescaled (default rules)',
      grades: [scored(T1, 60), marked(T2, 'EXCUSED'), scored(EXAM, 75)],
      components: [T1, T2, EXAM],
      rules: undefined,
      total: 68.57,
      rescaled: true,
      missing: [],
    },
    {
      name: 'an excused score counted as zero',
      grades: [scored(T1, 60), marked(T2, 'EXCUSED'), scored(EXAM, 75)],
      components: [T1, T2, EXAM],
      rules: { excused: 'ZERO' },
      total: 48,
      rescaled: false,
      missing: [],
    },
    {
      name: 'a missing score counts as zero and is named',
      grades: [scored(A, 80), scored(B, 40)],
      components: [A, B, P],
      rules: undefined,
      total: 30,
      rescaled: false,
      missing: ['Project'],
    },
    {
      name: 'a missing score left out rescales',
      grades: [scored(A, 80), scored(B, 40)],
      components: [A, B, P],
      rules: { missing: 'LEAVE_OUT' },
      total: 60,
      rescaled: true,
      missing: ['Project'],
    },
    {
      name: 'an absent score counts as zero by default',
      grades: [
        scored(c('q', 10), 80),
        scored(c('r', 20), 50),
        marked(c('s', 10), 'ABSENT'),
        scored(c('u', 60), 70),
      ],
      components: [c('q', 10), c('r', 20), c('s', 10), c('u', 60)],
      rules: undefined,
      total: 60,
      rescaled: false,
      missing: [],
    },
    {
      name: 'a grade for a component outside the term list counts with its own weight',
      grades: [scored(A, 80), scored(c('old', 50, 'Old project'), 50)],
      components: [A],
      rules: undefined,
      total: 45,
      rescaled: false,
      missing: [],
    },
    {
      name: 'no grades give no total, whatever the rules',
      grades: [],
      components: [A, B, P],
      rules: { missing: 'ZERO' },
      total: null,
      rescaled: false,
      missing: ['First', 'Second', 'Project'],
    },
    {
      name: 'only left-out components give no total',
      grades: [marked(A, 'EXCUSED')],
      components: [A],
      rules: undefined,
      total: null,
      rescaled: false,
      missing: [],
    },
  ])('$name', ({ grades, components, rules, total, rescaled, missing }) => {
    const result = computeCassTotal(grades, components, rules);
    expect(result.total).toBe(total);
    expect(result.rescaled).toBe(rescaled);
    expect(result.missing).toEqual(missing);
  });

  test('components carry their status, weight and score in term order, extras after', () => {
    const extra = c('z', 10, 'Extra');
    const result = computeCassTotal(
      [scored(extra, 50), marked(B, 'ABSENT'), scored(A, 80), scored(A, 10)],
      [A, B, P],
    );
    expect(result.components).toEqual([
      { id: 'a', name: 'First', weight: 25, status: 'SCORED', score: 20 },
      { id: 'b', name: 'Second', weight: 25, status: 'ABSENT', score: null },
      { id: 'p', name: 'Project', weight: 50, status: 'MISSING', score: null },
      { id: 'z', name: 'Extra', weight: 10, status: 'SCORED', score: 5 },
    ]);
  });

  test('a component without a weight takes its grade’s, and an unnamed missing one is "A score"', () => {
    const result = computeCassTotal(
      [scored({ _id: 'w', percentage: 40 }, 50)],
      [{ _id: 'w' }, { id: 'n', percentage: 60 }],
    );
    expect(result.components[0].weight).toBe(40);
    expect(result.missing).toEqual(['A score']);
    expect(result.total).toBe(20);
  });

  test('roundEach rounds each score half up, then the total to a whole number', () => {
    const result = computeCassTotal(
      [scored(c('x', 15), 63), scored(c('y', 15), 56)],
      [c('x', 15), c('y', 15)],
      undefined,
      { roundEach: true },
    );
    expect(result.components.map((k) => k.score)).toEqual([9, 8]);
    expect(result.total).toBe(17);
    const rescaled = computeCassTotal(
      [scored(c('x', 15), 63), marked(c('y', 15), 'EXCUSED')],
      [c('x', 15), c('y', 15)],
      undefined,
      { roundEach: true },
    );
    expect(rescaled.total).toBe(18);
  });
});

describe('normaliseCassScoreRules', () => {
  test.each([
    [undefined, DEFAULT_CASS_SCORE_RULES],
    ['not rules', DEFAULT_CASS_SCORE_RULES],
    [
      { absent: 'LEAVE_OUT', excused: 'zero', publishWhenMissing: 'STOP' },
      { missing: 'ZERO', absent: 'LEAVE_OUT', excused: 'LEAVE_OUT', publishWhenMissing: 'WARN' },
    ],
    [
      { missing: 'SKIP', publishWhenMissing: 'BLOCK' },
      { missing: 'ZERO', absent: 'ZERO', excused: 'LEAVE_OUT', publishWhenMissing: 'BLOCK' },
    ],
  ])('%j → %j', (stored, rules) => {
    expect(normaliseCassScoreRules(stored)).toEqual(rules);
  });

  test('the defaults cannot be changed by a caller', () => {
    expect(Object.isFrozen(DEFAULT_CASS_SCORE_RULES)).toBe(true);
    const rules = normaliseCassScoreRules();
    rules.missing = 'LEAVE_OUT';
    expect(DEFAULT_CASS_SCORE_RULES.missing).toBe('ZERO');
  });
});
