import { describe, expect, test } from 'vitest';
import { counted, nounFor } from './counted';

describe('counted', () => {
  test.each([
    [1, 'student', undefined, '1 student'],
    [3, 'report', undefined, '3 reports'],
    [0, 'change', undefined, '0 changes'],
    [-1, 'day', undefined, '-1 days'],
    [1.5, 'hour', undefined, '1.5 hours'],
    [1, 'facility', 'facilities', '1 facility'],
    [2, 'facility', 'facilities', '2 facilities'],
    [4, 'child', 'children', '4 children'],
    [2, 'weekly lesson note', undefined, '2 weekly lesson notes'],
  ])('%s %s (plural %s) → %s', (count, one, many, expected) => {
    expect(counted(count, one, many)).toBe(expected);
  });

  test.each([
    [1, 'copy', 'copies', 'copy'],
    [7, 'copy', 'copies', 'copies'],
    [0, 'item', undefined, 'items'],
  ])('the noun alone for %s %s', (count, one, many, expected) => {
    expect(nounFor(count, one, many)).toBe(expected);
  });
});
