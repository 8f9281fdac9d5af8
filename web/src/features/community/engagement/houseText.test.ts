import { describe, expect, it } from 'vitest';
import { signedPoints } from './houseText';

describe('house points text', () => {
  it.each([
    [10, '+10'],
    [-20, '-20'],
    [0, '0'],
  ])('%i reads %s', (amount, text) => {
    expect(signedPoints(amount)).toBe(text);
  });
});
