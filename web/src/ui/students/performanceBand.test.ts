import { describe, expect, test } from 'vitest';
import { behaviourComment, cardBand, listBand, termTrend } from './performanceBand';
import { studentStatsMerge } from './studentStatsMerge';

describe('performance bands', () => {
  test.each([
    [64.5, 'Good', '#3B82F6', 'Satisfactory'],
    [84.6, 'Excellent', '#22C55E', 'Excellent'],
    [74.4, 'Good', '#3B82F6', 'Good'],
    [49.5, 'Satisfactory', '#FACC15', 'Needs Work'],
    [39.4, 'Unsatisfactory', '#EF4444', 'Unsatisfactory'],
    [40, 'Needs Work', '#F97316', 'Needs Work'],
  ])('average %s → card %s %s, list %s', (average, card, colour, list) => {
    expect(cardBand(average)).toEqual({ label: card, colour });
    expect(listBand(average).label).toBe(list);
  });

  test('no average: no card band, the list reads "No record" in slate', () => {
    expect(cardBand(null)).toBeNull();
    expect(listBand(undefined)).toEqual({ label: 'No record', colour: '#64748B' });
  });

  test('an average outside 0–100 is refused on the card', () => {
    expect(cardBand(101)?.label).toBe('Invalid score. Please provide a value between 0 and 100.');
    expect(cardBand(-2)?.label).toBe('Invalid score. Please provide a value between 0 and 100.');
  });

  test('the colours handed in are the ones used', () => {
    expect(listBand(90, { Excellent: '#000001' }).colour).toBe('#000001');
  });
});

describe('trend against last term', () => {
  test.each([
    [0.04, '0%', '#64748B', 'No change vs last term'],
    [0.06, '+0.1%', '#059669', 'Improved vs last term'],
    [-1.26, '-1.3%', '#DC2626', 'Declined vs last term'],
    [3, '+3%', '#059669', 'Improved vs last term'],
  ])('%s → %s', (difference, text, colour, title) => {
    expect(termTrend(difference)).toMatchObject({ text, colour, title });
  });

  test('no earlier term: no badge', () => {
    expect(termTrend(null)).toBeNull();
    expect(termTrend(undefined)).toBeNull();
  });
});

test.each([
  [20, 'Needs significant improvement in behavior.'],
  [40, 'Below average behavior, more effort required.'],
  [60, 'Acceptable behavior, but there’s room for growth.'],
  [80, 'Good behavior, keep it up!'],
  [100, 'Excellent behavior, remarkable effort!'],
  [0, null],
  [null, null],
])('behaviour %s → %s', (points, comment) => {
  expect(behaviourComment(points)).toBe(comment);
});

test('the stats replace the term figures of the students they name, and only those', () => {
  const rows = [
    { id: 'a', firstName: 'ada', averagePercentage: 10, attendanceRate: 5 },
    { id: 'b', firstName: 'bola', averagePercentage: 20 },
  ];
  const merged = studentStatsMerge(rows, [
    { id: 'a', averagePercentage: 71, attendanceRate: null, currentTermId: 't2', other: 'x' },
  ]);
  expect(merged[0]).toEqual({
    id: 'a',
    firstName: 'ada',
    averagePercentage: 71,
    averagePercentageDifference: undefined,
    attendanceRate: null,
    attendancePercentage: undefined,
    attendancePresent: undefined,
    attendanceAbsent: undefined,
    attendanceLate: undefined,
    currentTermId: 't2',
  });
  expect(merged[1]).toBe(rows[1]);
});
