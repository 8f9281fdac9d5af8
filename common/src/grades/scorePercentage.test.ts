import { describe, expect, it } from 'vitest';
import { scorePercentage } from './scorePercentage';

describe('scorePercentage', () => {
  it.each([
    [14, 20, 70],
    [1, 3, 33.3],
    [2, 3, 66.7],
    ['15', '20', 75],
    [0, 10, 0],
    [null, 10, null],
    ['', 10, null],
    ['x', 10, null],
    [5, 0, null],
    [5, undefined, null],
  ])('%s of %s is %s', (score, max, expected) => {
    expect(scorePercentage(score, max)).toBe(expected);
  });
});
